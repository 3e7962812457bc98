// The world boss: one fight a day from the rule sheets' start for kFightMinutes, or until the
// boss dies; its hit points, its deaths (each makes the next fight's boss a level stronger), the
// damage of every player in the fight and the last killer are kept in the save. An attack is the
// shared simulation's run of the boss battle with the seed sent back, so the client plays the
// fight the server counted; its damage comes off the boss, earns silver, and goes out as hits.

#include "CH/ch_worldBoss/BossRewards.h"
#include "CH/ch_worldBoss/BossSchedule.h"
#include "common/logic/battle/BattleSetupError.h"
#include "common/logic/battle/PvBBattle.h"
#include "common/logic/checkpoint/WorldBoss.h"
#include "common/logic/rules/BossLevel.h"
#include "platform/host/core/Clock.h"
#include "tools/gameServer/Handlers.h"
#include "tools/gameServer/PlayerRecord.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <bossbattle.pb.h>

namespace loopback {

namespace {

constexpr std::int64_t kFightMinutes = 30;
constexpr std::int64_t kFightSeconds = kFightMinutes * 60;
// The rest after an attack.
constexpr std::int64_t kRestSeconds = 60;
constexpr std::int64_t kDaySeconds = 24 * 3600;
// Tips of the client's table: no fight running, the rest running, gems short.
constexpr int kTipNoFight = 28000;
constexpr int kTipResting = 22003;
constexpr int kTipGemShortage = 100000;

// The local midnight of the day of `now`.
std::int64_t midnightOf(std::int64_t now) {
    const std::tm local = host::localTime(static_cast<double>(now));
    return now - (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
}

// The start of the fight running at `now`, or nothing.
std::optional<std::int64_t> runningStart(std::int64_t now) {
    const std::int64_t midnight = midnightOf(now);
    for (const std::int64_t day : {midnight - kDaySeconds, midnight}) {
        for (const int began : ch_getWorldBossBeganTime()) {
            const std::int64_t start = day + began;
            if (start <= now && now < start + kFightSeconds) {
                return start;
            }
        }
    }
    return std::nullopt;
}

// The first start after `now`.
std::int64_t nextStart(std::int64_t now) {
    const std::int64_t midnight = midnightOf(now);
    std::optional<std::int64_t> next;
    for (const std::int64_t day : {midnight, midnight + kDaySeconds}) {
        for (const int began : ch_getWorldBossBeganTime()) {
            const std::int64_t start = day + began;
            if (start > now && (!next || start < *next)) {
                next = start;
            }
        }
    }
    return next.value_or(midnight + kDaySeconds);
}

// A boss that never died fights at its row's level, as the battle does without a death count.
double bossMaxHp(int deathCount) {
    const std::optional<FightingValue> boss = getWorldBossState(
        deathCount > 0 ? std::optional<double>(ch_getWorldBossLevel(deathCount)) : std::nullopt);
    return boss ? boss->get(FvField::maxHp) : 0;
}

// The record of the fight running now: a fight that began since the record's is a new one, at
// full hit points with no damage counted. Nothing when no fight runs or this one killed the boss.
WorldBossRecordMsg* runningFight(PlayerSave& save, std::int64_t now) {
    const std::optional<std::int64_t> start = runningStart(now);
    if (!start) {
        return nullptr;
    }
    WorldBossRecordMsg& record = save.worldBoss ? *save.worldBoss : save.worldBoss.emplace();
    if (!record.has_fightbegan() || record.fightbegan() != *start) {
        record.set_fightbegan(*start);
        record.set_killed(false);
        record.set_maxhp(bossMaxHp(record.deathcount()));
        record.set_hp(record.maxhp());
        save.worldBossHarms.clear();
    }
    return record.killed() ? nullptr : &record;
}

// The fight's damage, best first, ranked from 1.
std::vector<BossRankMsg> board(const PlayerSave& save) {
    std::vector<BossRankMsg> ranks = save.worldBossHarms;
    std::ranges::stable_sort(ranks, std::greater{}, &BossRankMsg::harm);
    int rank = 1;
    for (BossRankMsg& entry : ranks) {
        entry.set_rank(rank++);
    }
    return ranks;
}

void fillBoss(WorldBossInfoMsg& into, const WorldBossRecordMsg& record) {
    into.set_hp(record.hp());
    into.set_maxhp(record.maxhp());
    if (record.deathcount() > 0) {
        into.set_deathcount(record.deathcount());
    }
}

void onBossBattleInfo(Exchange& exchange) {
    bossBattleInfoRequest request;
    if (!exchange.decode(request)) {
        return;
    }
    PlayerSave& save = exchange.state.save;
    const std::int64_t now = nowSeconds();
    bossBattleInfoResponse response;
    const WorldBossRecordMsg* running = runningFight(save, now);
    response.set_leftbegantime(nextStart(now));
    response.set_leftendedtime(running != nullptr ? running->fightbegan() + kFightSeconds : 0);
    if (save.worldBoss) {
        fillBoss(*response.mutable_bossinfo(), *save.worldBoss);
        response.set_lastkillername(save.worldBoss->lastkillername());
    }
    const std::int64_t own = save.playerinfo ? save.playerinfo->playerid() : 0;
    for (const BossRankMsg& entry : board(save)) {
        *response.add_ranks() = entry;
        if (entry.playerid() == own) {
            response.set_currank(entry.rank());
            response.set_curharm(entry.harm());
        }
    }
    exchange.answer("bossBattleInfoResponse", response);
}

void refuseAttack(Exchange& exchange, int tip, const std::string& why) {
    note("bossBattleRequest: " + why);
    bossBattleResponse response;
    response.set_errorid(tip);
    exchange.answer("bossBattleResponse", response);
}

void addOwnHarm(PlayerSave& save, std::int64_t harm) {
    const PlayerInfoMsg& player = *save.playerinfo;
    auto own = std::ranges::find(save.worldBossHarms, player.playerid(), &BossRankMsg::playerid);
    if (own == save.worldBossHarms.end()) {
        BossRankMsg& entry = save.worldBossHarms.emplace_back();
        entry.set_playerid(player.playerid());
        entry.set_name(player.name());
        own = save.worldBossHarms.end() - 1;
    }
    own->set_harm(own->harm() + harm);
}

void onBossBattle(Exchange& exchange) {
    bossBattleRequest request;
    if (!exchange.decode(request)) {
        return;
    }
    PlayerSave& save = exchange.state.save;
    const std::int64_t now = nowSeconds();
    WorldBossRecordMsg* fight = runningFight(save, now);
    if (!save.playerinfo || fight == nullptr) {
        refuseAttack(exchange, kTipNoFight, "no fight runs");
        return;
    }
    PlayerInfoMsg& player = *save.playerinfo;
    if (player.bossbattlecd() > now) {
        if (!request.cleanupcd()) {
            refuseAttack(exchange, kTipResting, "the rest runs");
            return;
        }
        const int price = ch_getBossBattleCleanCDCost(player.bossbattlecdcount());
        if (player.gem() < price) {
            refuseAttack(exchange, kTipGemShortage, "too few gems to end the rest");
            return;
        }
        player.set_gem(player.gem() - price);
        player.set_bossbattlecdcount(player.bossbattlecdcount() + 1);
    }
    const std::int64_t seed = exchange.state.nextBattleSeed++;
    WorldBossInfo boss;
    boss.deathCount = fight->deathcount();
    boss.hp = fight->hp();
    boss.maxHp = fight->maxhp();
    bossBattleResponse response;
    try {
        clsPvBBattle battle;
        battle.S_init(battlePlayerOf(save), static_cast<double>(seed), boss);
        const Enum_Result result = battle.S_Check();
        const std::int64_t harm = std::min(static_cast<std::int64_t>(std::floor(battle.getHeroTotalDamage())),
                                           static_cast<std::int64_t>(std::ceil(fight->hp())));
        response.set_randomseed(seed);
        fillBoss(*response.mutable_bossinfo(), *fight);
        BossBattleResultMsg& outcome = *response.mutable_result();
        outcome.set_result(static_cast<int>(result));
        outcome.set_harm(harm);
        for (const HeroDamage& each : battle.getHeroDamage()) {
            HeroHarmMsg& entry = *outcome.add_heroharm();
            entry.set_herotype(each.heroType);
            entry.set_harm(static_cast<std::int64_t>(std::floor(each.harm)));
        }
        const auto gold =
            static_cast<std::int64_t>(std::floor(ch_getBossBattleReward(static_cast<double>(harm)).first));
        outcome.set_gold(gold);
        player.set_gold(player.gold() + gold);
        player.set_bossbattlecd(now + kRestSeconds);
        addOwnHarm(save, harm);
        fight->set_hp(std::max(0.0, fight->hp() - static_cast<double>(harm)));
        asynInfo push;
        if (fight->hp() <= 0) {
            fight->set_killed(true);
            fight->set_deathcount(fight->deathcount() + 1);
            fight->set_lastkillername(player.name());
            creditLoot(save, ch_getBossBattleKillerReward(), push);
        }
        pushChanges(exchange, push);
        exchange.answer("bossBattleResponse", response);
        // Every hero's damage reaches every player's page as a hit on the boss.
        double hp = boss.hp.value_or(0);
        for (const HeroHarmMsg& each : outcome.heroharm()) {
            hp = std::max(0.0, hp - static_cast<double>(each.harm()));
            bossHitResponse hit;
            hit.set_harm(each.harm());
            hit.set_hp(hp);
            exchange.push("bossHitResponse", hit);
        }
    } catch (const BattleSetupError& error) {
        refuseAttack(exchange, kTipNotNow, "the battle cannot be built: " + std::string(error.what()));
    }
}

} // namespace

void addBossBattleHandlers(HandlerTable& table) {
    table.insert({
        {"bossBattleInfoRequest", {true, onBossBattleInfo}},
        {"bossBattleRequest",
         {true, onBossBattle,
          [](Exchange& e) {
              refuseAttack(e, kTipNotNow, "a bad request");
          }}},
    });
}

} // namespace loopback
