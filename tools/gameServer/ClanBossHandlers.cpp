// The clan boss: the clan's set of bosses of one difficulty, set up anew two days after the
// last set (at the difficulty the founder chose), attacked in battles the server fights with
// the shared rules before it answers, the boss and all-killed rewards, and the damage ranking.
// Every change goes out in the clan push before its answer.

#include "CH/ch_faction/FactionBoss.h"
#include "common/logic/battle/BattleSetupError.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "tools/gameServer/ClanBossFight.h"
#include "tools/gameServer/ClanBosses.h"
#include "tools/gameServer/Clans.h"
#include "tools/gameServer/Handlers.h"
#include "tools/gameServer/PlayerRecord.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include <faction.pb.h>

namespace loopback {

namespace {

// Answers the clan boss requests against one standing set of bosses kept in the clan record. Each
// handler decodes its request, looks up the player's clan, refuses with a tip when a rule fails,
// and otherwise changes the record, pushes it and answers. standClanBosses replaces the whole set
// at once: bosses, both claim records and the damage list share one lifetime. An attack renews the
// set through standOwnClanBosses before it looks up a boss or counts attacks, while the reward
// handlers read the set as it stands. Damage recorded by onAttack is what onHarmRank later sums.
constexpr int kTipGemShortage = 100000;
// Joined less than a day ago: no clan boss yet.
constexpr int kTipJoinedToday = 600034;
constexpr std::int64_t kJoinWaitSeconds = 86400;
constexpr int kLowestLevel = 1;
constexpr int kHighestChosenLevel = 4;

// Pairs of current and full hp in npcinfo order. onAttack relies on that order when it writes the
// battle's results back by index.
std::vector<std::pair<double, double>> npcsOf(const FactionBossHpMsg& boss) {
    std::vector<std::pair<double, double>> npcs;
    for (const FactionBossNpcMsg& npc : boss.npcinfo()) {
        npcs.emplace_back(npc.hp(), npc.maxhp());
    }
    return npcs;
}

// A boss falls only when the hp of all its npcs is zero or below. A boss without npc entries
// counts as killed, because all_of holds on an empty range.
bool killed(const FactionBossHpMsg& boss) {
    return std::ranges::all_of(boss.npcinfo(), [](const FactionBossNpcMsg& npc) { return npc.hp() <= 0; });
}

// Points into the clan's own message, so writes through it change the record. The pointer must not
// be kept across standClanBosses, which clears the list. Returns nullptr when the id is not in the
// standing set.
FactionBossHpMsg* standingBoss(Clan& clan, int bossId) {
    for (FactionBossHpMsg& boss : *clan.info.mutable_bossinfo()) {
        if (boss.bossid() == bossId) {
            return &boss;
        }
    }
    return nullptr;
}

bool listed(const google::protobuf::RepeatedField<std::int64_t>& ids, std::int64_t id) {
    return std::ranges::find(ids, id) != ids.end();
}

// A body that fails the shared checks: the answer with the refusal's tip.
template <class Answer>
void badRequest(Exchange& exchange) {
    answerTip<Answer>(exchange, Answer::descriptor()->name());
}

// Stores the founder's choice in bosslevel only. The standing set keeps its curbosslevel until
// standClanBosses copies the choice over, so bosses already damaged are not affected.
void onUpdateBoss(Exchange& exchange) {
    constexpr const char* kAnswer = "updateFactionBossResponse";
    updateFactionBossRequest request;
    if (!exchange.decode(request)) {
        return;
    }
    PlayerSave& save = exchange.state.save;
    Clan* clan = ownClan(save, "updateFactionBossRequest");
    if (clan == nullptr) {
        refuse<updateFactionBossResponse>(exchange, kAnswer, kTipNotNow, "no clan");
        return;
    }
    FactionDataMsg& data = *clan->info.mutable_factiondata();
    if (data.createrid() != ownPlayerID(save)) {
        refuse<updateFactionBossResponse>(exchange, kAnswer, kTipNotNow, "only the founder chooses");
        return;
    }
    const int level = request.bosslevel();
    const std::optional<int> needs = ch_getBossLevelLimit(level);
    // The choice must lie in 1 to 4, have a limit in the shared rules and not ask for more than
    // the clan's level. With a limit of 5, a clan at level 4 is refused and one at level 5 passes.
    // The null test has to come before the dereference.
    if (level < kLowestLevel || level > kHighestChosenLevel || !needs || data.level() < *needs) {
        refuse<updateFactionBossResponse>(exchange, kAnswer, kTipNotNow,
                                          "difficulty " + std::to_string(level) + " is not open");
        return;
    }
    data.set_bosslevel(level);
    pushClanState(exchange, clanAudience(*clan));
    updateFactionBossResponse answer;
    answer.set_errorid(0);
    exchange.answer(kAnswer, answer);
}

// Runs in a fixed order: checks, renewal of the set, price, battle, and only then the changes to
// the save. A refusal after the renewal therefore leaves gems, attack count and boss hp as they
// were.
void onAttack(Exchange& exchange) {
    constexpr const char* kAnswer = "factionBossResponse";
    factionBossRequest request;
    if (!exchange.decode(request)) {
        return;
    }
    PlayerSave& save = exchange.state.save;
    Clan* clan = ownClan(save, "factionBossRequest");
    const FactionMemberMsg* member = clan != nullptr ? findMember(*clan, ownPlayerID(save)) : nullptr;
    if (clan == nullptr || member == nullptr) {
        refuse<factionBossResponse>(exchange, kAnswer, kTipNotNow, "no clan");
        return;
    }
    const std::int64_t now = nowSeconds();
    // The wait ends at exactly 86400 seconds: a member who joined 86399 seconds ago is refused,
    // one second later the attack goes on.
    if (now - member->jointime() < kJoinWaitSeconds) {
        refuse<factionBossResponse>(exchange, kAnswer, kTipJoinedToday, "joined less than a day ago");
        return;
    }
    // Must come before the boss lookup and the attack count below. A new set replaces the boss
    // list and puts the player's count back to 0, so reading either one earlier would use the old
    // set's boss or charge for its attacks.
    if (standOwnClanBosses(save, now)) {
        pushClanState(exchange, clanAudience(*clan)); // the new set, whatever the answer
    }
    FactionBossHpMsg* boss = standingBoss(*clan, request.bossid());
    if (boss == nullptr || killed(*boss)) {
        refuse<factionBossResponse>(exchange, kAnswer, kTipNotNow,
                                    "boss " + std::to_string(request.bossid()) + " does not stand");
        return;
    }
    PlayerInfoMsg& info = *save.playerinfo;
    const int made = info.atkfactionbosscount();
    // The first VAR_ATTACK_FACTION_BOSS_COUNT attacks on a set cost nothing. The next one asks for
    // the price at index 0, the one after it at index 1, and so on.
    const int price = made >= VAR_ATTACK_FACTION_BOSS_COUNT
                          ? ch_getBuyAtkFactionBossCost(made - VAR_ATTACK_FACTION_BOSS_COUNT)
                          : 0;
    if (info.gem() < price) {
        refuse<factionBossResponse>(exchange, kAnswer, kTipGemShortage, "gems short");
        return;
    }
    // A copy of the cells as they stand before the battle. It feeds the fight and later the
    // answer, so it has to be taken before the hp is overwritten.
    const std::vector<ClanBossCell> before = clanBossCells(boss->bossid(), npcsOf(*boss));
    // The seed is used up even if the battle then cannot be built, so the next attack gets a
    // different one.
    const std::int64_t seed = exchange.state.nextBattleSeed++;
    ClanBossFight fight;
    try {
        fight = fightClanBoss(battlePlayerOf(save), boss->bossid(), before, seed);
    } catch (const BattleSetupError& error) {
        refuse<factionBossResponse>(exchange, kAnswer, kTipNotNow,
                                    "the battle cannot be built: " + std::string(error.what()));
        return;
    }
    // Payment and count wait until the fight has returned, so a BattleSetupError costs the player
    // nothing.
    info.set_gem(info.gem() - price);
    info.set_atkfactionbosscount(made + 1);
    // Result k belongs to npc k. The loop stops at the shorter of the two lists, so neither is
    // indexed past its end.
    for (std::size_t k = 0; k < fight.after.size() && static_cast<int>(k) < boss->npcinfo_size(); ++k) {
        boss->mutable_npcinfo(static_cast<int>(k))->set_hp(fight.after[k].hp);
    }
    // One entry for each battle, not one for each player; onHarmRank adds them up.
    clan->bossHarms.push_back({boss->bossid(), ownPlayerID(save), fight.harm});
    // Uses the level of the standing set, not the founder's choice for the next one, so changing
    // the choice midway does not alter the rewards.
    const FactionBossFightReward reward =
        ch_getFactionBossBattleReward(fight.harm, clan->info.factiondata().curbosslevel());
    // Fractions are dropped: a reward of 120.9 gold pays 120. The same whole numbers go to the
    // player, the member row and the answer, so the three agree.
    const auto gold = static_cast<std::int64_t>(std::floor(reward.first));
    const auto contribution = static_cast<std::int64_t>(std::floor(reward.second));
    info.set_gold(info.gold() + gold);
    info.set_contribution(info.contribution() + contribution);
    info.set_totalcontribution(info.totalcontribution() + contribution);
    if (FactionMemberMsg* own = findMember(*clan, ownPlayerID(save))) {
        own->set_totalcontribution(own->totalcontribution() + static_cast<int>(contribution));
    }
    pushClanState(exchange, clanAudience(*clan));

    factionBossResponse answer;
    answer.set_errorid(0);
    answer.set_bossid(boss->bossid());
    answer.set_randomseed(seed);
    // Sends the hp from before the battle together with its seed. The hp left afterwards has
    // already gone out in the push.
    for (const ClanBossCell& cell : before) {
        FactionBossCellMsg& sent = *answer.add_bossinfo();
        sent.set_position(cell.position);
        sent.set_hp(cell.hp);
        sent.set_maxhp(cell.maxHp);
    }
    FactionBossResultMsg& result = *answer.mutable_result();
    result.set_result(static_cast<int>(fight.result));
    result.set_contribution(contribution);
    result.set_gold(gold);
    result.set_harm(static_cast<std::int64_t>(std::floor(fight.harm)));
    for (const HeroDamage& each : fight.heroHarm) {
        HeroHarmMsg& entry = *result.add_heroharm();
        entry.set_herotype(each.heroType);
        entry.set_harm(static_cast<std::int64_t>(std::floor(each.harm)));
    }
    exchange.answer(kAnswer, answer);
}

// Pays one boss's reward once to each player. It does not renew the set, so a killed boss can
// still be claimed until a new set clears it.
void onAward(Exchange& exchange) {
    constexpr const char* kAnswer = "factionBossAwardResponse";
    factionBossAwardRequest request;
    if (!exchange.decode(request)) {
        return;
    }
    PlayerSave& save = exchange.state.save;
    Clan* clan = ownClan(save, "factionBossAwardRequest");
    FactionBossHpMsg* boss = clan != nullptr ? standingBoss(*clan, request.bossid()) : nullptr;
    const FactionBossRow* row = g_factionBossConfig.find(request.bossid());
    if (boss == nullptr || row == nullptr || !killed(*boss)) {
        refuse<factionBossAwardResponse>(exchange, kAnswer, kTipNotNow,
                                         "boss " + std::to_string(request.bossid()) + " is not killed");
        return;
    }
    FactionBossAwardMsg* record = nullptr;
    for (FactionBossAwardMsg& entry : *clan->info.mutable_bossawardrecord()) {
        if (entry.bossid() == boss->bossid()) {
            record = &entry;
        }
    }
    // The first claim on a boss creates its record. A fresh record holds no players, so the check
    // below can refuse only when the record existed before.
    if (record == nullptr) {
        record = clan->info.add_bossawardrecord();
        record->set_bossid(boss->bossid());
    }
    if (listed(record->playerid(), ownPlayerID(save))) {
        refuse<factionBossAwardResponse>(exchange, kAnswer, kTipNotNow, "claimed already");
        return;
    }
    record->add_playerid(ownPlayerID(save));
    asynInfo loot;
    creditLoot(save, row->awards, loot);
    pushChanges(exchange, loot);
    // Only the claimant gets this push; an attack, by contrast, is pushed to the whole clan
    // audience.
    pushClanState(exchange, {ownPlayerID(save)});
    factionBossAwardResponse answer;
    answer.set_errorid(0);
    answer.set_bossid(boss->bossid());
    exchange.answer(kAnswer, answer);
}

void onAllAward(Exchange& exchange) {
    constexpr const char* kAnswer = "factionBossAllAwardResponse";
    factionBossAllAwardRequest request;
    if (!exchange.decode(request)) {
        return;
    }
    PlayerSave& save = exchange.state.save;
    Clan* clan = ownClan(save, "factionBossAllAwardRequest");
    // The size test is needed because all_of is true for an empty list, which would otherwise open
    // the reward with no bosses set up.
    const bool allKilled = clan != nullptr && clan->info.bossinfo_size() > 0 &&
                           std::ranges::all_of(clan->info.bossinfo(), killed);
    if (!allKilled) {
        refuse<factionBossAllAwardResponse>(exchange, kAnswer, kTipNotNow, "not every boss is killed");
        return;
    }
    if (listed(clan->info.bossallawardrecord(), ownPlayerID(save))) {
        refuse<factionBossAllAwardResponse>(exchange, kAnswer, kTipNotNow, "claimed already");
        return;
    }
    const int level = clan->info.factiondata().curbosslevel();
    clan->info.add_bossallawardrecord(ownPlayerID(save));
    asynInfo loot;
    // A level without an award still counts as claimed and is answered as a success, with an empty
    // loot push.
    if (const std::optional<LootList> award = ch_getFactionBossAllAward(level)) {
        creditLoot(save, *award, loot);
    }
    pushChanges(exchange, loot);
    pushClanState(exchange, {ownPlayerID(save)});
    factionBossAllAwardResponse answer;
    answer.set_errorid(0);
    answer.set_bosslevel(level);
    exchange.answer(kAnswer, answer);
}

// Each member's damage to the standing set, the names as the clan push gives them.
void onHarmRank(Exchange& exchange) {
    constexpr const char* kAnswer = "factionBossHarmRankResponse";
    factionBossHarmRankRequest request;
    if (!exchange.decode(request)) {
        return;
    }
    PlayerSave& save = exchange.state.save;
    Clan* clan = ownClan(save, "factionBossHarmRankRequest");
    if (clan == nullptr) {
        refuse<factionBossHarmRankResponse>(exchange, kAnswer, kTipNotNow, "no clan");
        return;
    }
    std::map<std::int64_t, double> harms;
    for (const ClanBossHarm& harm : clan->bossHarms) {
        // A player's first entry starts from 0. The sum stays fractional and is rounded down once
        // at the end: two battles of 10.6 give 21, not 20.
        harms[harm.playerID] += harm.harm;
    }
    const FactionInfoMsg shown = clanInfoFor(save, *clan, ownPlayerID(save));
    factionBossHarmRankResponse answer;
    answer.set_errorid(0);
    for (const FactionMemberMsg& member : shown.memberdata()) {
        const auto found = harms.find(member.playerid());
        // Goes through the current members, so those who have not fought are left out, and so is
        // the damage of anyone no longer in the clan. Entries keep the member order.
        if (found == harms.end()) {
            continue;
        }
        FactionHarmEntryMsg& entry = *answer.add_bossharmrecord();
        entry.set_playerid(member.playerid());
        entry.set_playername(member.playername());
        entry.set_harm(static_cast<std::int64_t>(std::floor(found->second)));
    }
    exchange.answer(kAnswer, answer);
}

} // namespace

bool standClanBosses(const PlayerSave& save, Clan& clan, std::int64_t now) {
    FactionDataMsg& data = *clan.info.mutable_factiondata();
    // The set stands while it has a level, has bosses and its time is not up. At exactly
    // createbosstime plus the reset time it is replaced.
    if (data.curbosslevel() != 0 && clan.info.bossinfo_size() > 0 &&
        now < data.createbosstime() + VAR_FACTION_BOSS_RESET_TIME) {
        return false;
    }
    // A clan whose founder has not chosen has bosslevel 0 and gets level 1.
    const int level = data.bosslevel() != 0 ? data.bosslevel() : kLowestLevel;
    data.set_curbosslevel(level);
    data.set_createbosstime(now);
    // Claims and damage must go together with the bosses they belong to. A claim left behind would
    // block the reward for a boss of the same id in the new set.
    clan.info.clear_bossinfo();
    clan.info.clear_bossawardrecord();
    clan.info.clear_bossallawardrecord();
    clan.bossHarms.clear();
    // Fills the set with the bosses configured for this level, each with its starting hp. A level
    // without rows leaves the list empty.
    const auto rows = g_factionBoss.find(level);
    if (rows != g_factionBoss.end()) {
        const BattlePlayer player = battlePlayerOf(save);
        for (const FactionBossRow* row : rows->second) {
            FactionBossHpMsg& boss = *clan.info.add_bossinfo();
            boss.set_bossid(row->id);
            for (const ClanBossCell& cell : freshClanBoss(player, row->id)) {
                FactionBossNpcMsg& npc = *boss.add_npcinfo();
                npc.set_hp(cell.hp);
                npc.set_maxhp(cell.maxHp);
            }
        }
    }
    return true;
}

// The attack count is reset only when a set was really replaced, so calling this before every push
// does not hand out free attacks. Without player info or a clan it does nothing and returns false.
bool standOwnClanBosses(PlayerSave& save, std::int64_t now) {
    Clan* clan = save.playerinfo ? clanOf(save, ownPlayerID(save)) : nullptr;
    if (clan == nullptr || !standClanBosses(save, *clan, now)) {
        return false;
    }
    save.playerinfo->set_atkfactionbosscount(0);
    return true;
}

// Each request name maps to its handler and to the answer given for a body that fails the shared
// checks.
void addClanBossHandlers(HandlerTable& table) {
    table.insert({
        {"updateFactionBossRequest", {true, onUpdateBoss, badRequest<updateFactionBossResponse>}},
        {"factionBossRequest", {true, onAttack, badRequest<factionBossResponse>}},
        {"factionBossAwardRequest", {true, onAward, badRequest<factionBossAwardResponse>}},
        {"factionBossAllAwardRequest", {true, onAllAward, badRequest<factionBossAllAwardResponse>}},
        {"factionBossHarmRankRequest", {true, onHarmRank, badRequest<factionBossHarmRankResponse>}},
    });
}

} // namespace loopback
