// The campaign: checkpoint battles started and their claims checked by the shared battle check,
// stars and rewards of a win recorded, sweeps of three-star checkpoints, bought attempts, the
// chapters' star chests and the star-total targets. Each change goes out in the record push
// before its answer.

#include "CH/ch_activity/AimAwards.h"
#include "CH/ch_activity/TierPicker.h"
#include "CH/ch_common/FunctionGate.h"
#include "CH/ch_mapReward/MapReward.h"
#include "CH/ch_price/PurchaseLimits.h"
#include "common/logic/battle/BattleSetupError.h"
#include "common/logic/battle/PvEBattle.h"
#include "common/logic/battle/messages/BattleMessages.h"
#include "common/logic/checkpoint/CheckpointRules.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Enums.h"
#include "tools/gameServer/CheckAnswer.h"
#include "tools/gameServer/Handlers.h"
#include "tools/gameServer/PlayerRecord.h"

#include <algorithm>

#include <battle.pb.h>
#include <other.pb.h>

namespace loopback {

namespace {

// Our own rewards of a won run (a checked win or one swept run), besides the checkpoint's first
// item drop.
constexpr std::int64_t kWinExp = 50;
constexpr std::int64_t kWinGold = 200;
// The star conditions' kinds: heroes fallen at most `value`; won within `value` seconds.
constexpr int kConditionFallen = 1;
constexpr int kConditionSeconds = 2;
// The most runs one sweep takes.
constexpr int kSweepCap = 10;
constexpr int kSpecialChapter = 99;
// "今日挑战次数已用完", "当前体力不满足条件", "今日购买次数已用完", "元宝不足",
// "该奖励已经领取过了", "星数不足，无法领取".
constexpr int kTipNoAttempts = 20003;
constexpr int kTipStaminaShort = 23000;
constexpr int kTipNoPurchase = 21013;
constexpr int kTipGemsShort = 100000;
constexpr int kTipClaimed = 40000;
constexpr int kTipStarsShort = 60014;

bool isCampaignChapter(int chapter) {
    return getMapType(chapter).has_value() || chapter == kSpecialChapter;
}

// The row of a campaign checkpoint (not the prologue, the trials or the boss battles).
const CheckpointRow* campaignRow(int id) {
    const CheckpointRow* row = g_checkpointConfig.find(id);
    return row != nullptr && isCampaignChapter(row->mapID) ? row : nullptr;
}

CheckpointRecordMsg* recordOf(PlayerSave& save, int id) {
    const auto found = std::ranges::find_if(
        save.checkpointRecords, [id](const CheckpointRecordMsg& record) { return record.id() == id; });
    return found != save.checkpointRecords.end() ? &*found : nullptr;
}

CheckpointRecordMsg& recordFor(PlayerSave& save, int id) {
    if (CheckpointRecordMsg* record = recordOf(save, id)) {
        return *record;
    }
    CheckpointRecordMsg& made = save.checkpointRecords.emplace_back();
    made.set_id(id);
    made.set_counts(0);
    made.set_stars(0);
    made.set_buycounts(0);
    return made;
}

// Today's attempts left: the free ones and the bought ones less those used; a checkpoint never
// won has used none.
int attemptsLeft(PlayerSave& save, const CheckpointRow& row) {
    const CheckpointRecordMsg* record = recordOf(save, row.id);
    return record == nullptr ? row.limitCount : row.limitCount + record->buycounts() - record->counts();
}

int staminaCost(const CheckpointRow& row, int runs) {
    return static_cast<int>(row.stamina) * runs;
}

// Why `runs` runs of the checkpoint cannot go ahead (its tip), or nothing: it must be open,
// have the attempts left and the player the stamina.
std::optional<int> runRefusal(PlayerSave& save, const CheckpointRow& row, int runs) {
    if (!checkLevelOpenned(row, checkpointRecordsOf(save))) {
        return kTipNotNow;
    }
    if (attemptsLeft(save, row) < runs) {
        return kTipNoAttempts;
    }
    if (save.playerinfo->stamina() < staminaCost(row, runs)) {
        return kTipStaminaShort;
    }
    return std::nullopt;
}

// The rewards of one won run.
struct RunRewards {
    std::int64_t exp = 0;
    std::int64_t gold = 0;
    LootList loot;
    std::optional<LeadUpLevelMsg> levelUp;
};

// One won run: an attempt used and its stamina spent, the stars kept when better, the rewards
// credited (the changed stacks and partners join the push).
RunRewards recordWin(PlayerSave& save, const CheckpointRow& row, int stars, asynInfo& push) {
    CheckpointRecordMsg& record = recordFor(save, row.id);
    record.set_counts(record.counts() + 1);
    record.set_stars(std::max(record.stars(), stars));
    PlayerInfoMsg& info = *save.playerinfo;
    info.set_stamina(std::max(0, info.stamina() - staminaCost(row, 1)));
    RunRewards rewards{kWinExp, kWinGold, {}, std::nullopt};
    const auto drop = std::ranges::find_if(
        row.loots_preview, [](const LootPreview& preview) { return preview.type == Enum_LootType::Item; });
    if (drop != row.loots_preview.end()) {
        rewards.loot.push_back({drop->type, drop->id, 1});
    }
    LootList credited = rewards.loot;
    credited.push_back({Enum_LootType::Gold, 0, static_cast<int>(kWinGold)});
    creditLoot(save, credited, push);
    rewards.levelUp = gainLeadExp(save, kWinExp);
    return rewards;
}

// The player's scalars and records (the star total with them) and the lead hero, then the answer.
void pushRecordChanges(Exchange& exchange, asynInfo& push) {
    const PlayerSave& save = exchange.state.save;
    *push.mutable_playerinfo() = recordPush(save).playerinfo();
    if (const HeroMsg* lead = lineupLead(save)) {
        *push.mutable_heroinfo()->add_heros() = *lead;
    }
    exchange.push("asynInfo", push);
}

RewardMsg rewardOf(const LootTriple& loot) {
    return reward(static_cast<int>(loot.type), loot.id, loot.count);
}

bool conditionHolds(const StarsConditionRow* condition, int fallen, double seconds) {
    if (condition == nullptr) {
        return true; // a link without a row asks nothing
    }
    switch (condition->type) {
    case kConditionFallen:
        return fallen <= condition->value;
    case kConditionSeconds:
        return seconds <= condition->value;
    default:
        return false;
    }
}

// The stars of the server's own run of a won battle: one for the win, the second when every
// `two_condition` holds, the third when the `three_condition`s hold too.
int starsOf(const CheckpointRow& row, const clsBattle& battle) {
    const int fallen = static_cast<int>(
        std::ranges::count_if(battle.heros(), [](const clsBattleEntity* hero) { return hero->isDead(); }));
    const double seconds = battle.curTime() / 1000;
    const auto all = [&](const std::vector<const StarsConditionRow*>& conditions) {
        return std::ranges::all_of(conditions, [&](const StarsConditionRow* condition) {
            return conditionHolds(condition, fallen, seconds);
        });
    };
    if (!all(row.two_condition)) {
        return 1;
    }
    return all(row.three_condition) ? 3 : 2;
}

// Answers every refusal of these requests carry, so the client's await ends with a tip.
void answerBattleRefusal(Exchange& exchange, int checkpoint, int tip) {
    battleResponse response;
    response.set_msgid(tip);
    response.set_checkpoint(checkpoint);
    exchange.answer("battleResponse", response);
}

void refuseSweep(Exchange& exchange, int tip) {
    sweepResponse response;
    response.set_errorid(tip);
    exchange.answer("sweepResponse", response);
}

void refusePurchase(Exchange& exchange, int tip) {
    buyCheckpointCountResponse response;
    response.set_errorid(tip);
    exchange.answer("buyCheckpointCountResponse", response);
}

void refuseChest(Exchange& exchange, int tip, int index) {
    mapRewardResponse response;
    response.set_errorid(tip);
    response.set_index(index);
    exchange.answer("mapRewardResponse", response);
}

void refuseTarget(Exchange& exchange, int tip) {
    aimAwardResponse response;
    response.set_errorid(tip);
    response.set_aimtype(static_cast<int>(Enum_aimAwardType::checkpoint));
    exchange.answer("aimAwardResponse", response);
}

// Campaign requests need a role.
bool hasRole(const Exchange& exchange) {
    if (!exchange.state.save.playerinfo) {
        note(exchange.request.name + ": the account has no role");
        return false;
    }
    return true;
}

void onBattleRequest(Exchange& exchange) {
    battleRequest request;
    if (!exchange.decode(request) || !hasRole(exchange)) {
        return;
    }
    const CheckpointRow* row = campaignRow(request.checkpoint());
    if (row == nullptr) {
        note("battleRequest: no campaign checkpoint " + std::to_string(request.checkpoint()) +
             " in the game data");
        answerBattleRefusal(exchange, request.checkpoint(), kTipNotNow);
        return;
    }
    if (const std::optional<int> tip = runRefusal(exchange.state.save, *row, 1)) {
        note("battleRequest: checkpoint " + std::to_string(row->id) + " refused with tip " +
             std::to_string(*tip));
        answerBattleRefusal(exchange, row->id, *tip);
        return;
    }
    const StartedBattle battle{row->id, exchange.state.nextBattleSeed++};
    exchange.session.battle = battle;
    battleResponse response;
    response.set_checkpoint(battle.checkpoint);
    response.set_randomseed(battle.seed);
    exchange.answer("battleResponse", response);
}

// The battle the session started, built again from the player, then run with the claim; a
// checked win is recorded with the stars of the server's own run.
void onBattleCheck(Exchange& exchange) {
    battleCheck request;
    if (!exchange.decode(request)) {
        return;
    }
    battleCheckResponse response;
    const std::optional<StartedBattle> started = std::exchange(exchange.session.battle, std::nullopt);
    const CheckpointRow* row = started ? campaignRow(started->checkpoint) : nullptr;
    PlayerSave& save = exchange.state.save;
    if (row == nullptr || !save.playerinfo) {
        note("battleCheck: no battle was started");
        response.set_errorid(kCheckRefused);
        exchange.answer("battleCheckResponse", response);
        return;
    }
    try {
        const BattlePlayer player = battlePlayerOf(save);
        clsPvEBattle battle;
        battle.S_init(player, static_cast<double>(started->seed), *row, isStoryAttempt(*row, player));
        const CheckOutcome outcome = battle.S_Check(claimOf(request));
        setCheckOutcome(response, outcome);
        if (outcome.passed() && outcome.result == static_cast<int>(Enum_Result::Win)) {
            const int stars = starsOf(*row, battle);
            asynInfo push;
            RunRewards rewards = recordWin(save, *row, stars, push);
            response.set_exp(rewards.exp);
            response.set_gold(rewards.gold);
            response.set_stars(stars);
            for (const LootTriple& loot : rewards.loot) {
                *response.add_loots() = rewardOf(loot);
            }
            if (rewards.levelUp) {
                *response.mutable_leaduplevel() = *rewards.levelUp;
            }
            pushRecordChanges(exchange, push);
        }
    } catch (const BattleSetupError& error) {
        note("battleCheck: the battle cannot be built: " + std::string(error.what()));
        response.set_errorid(kCheckRefused);
    }
    exchange.answer("battleCheckResponse", response);
}

// Runs of a three-star checkpoint won without fighting: one run behind the sweep gate, several
// behind the automatic sweep's, at most ten at once, each an attempt and its stamina.
void onSweep(Exchange& exchange) {
    sweepRequest request;
    if (!exchange.decode(request) || !hasRole(exchange)) {
        return;
    }
    PlayerSave& save = exchange.state.save;
    const CheckpointRow* row = campaignRow(request.id());
    const CheckpointRecordMsg* record = row != nullptr ? recordOf(save, row->id) : nullptr;
    const int runs = request.times();
    if (record == nullptr || record->stars() < 3 || runs < 1 || runs > kSweepCap) {
        note("sweepRequest: " + std::to_string(runs) + " runs of checkpoint " + std::to_string(request.id()) +
             " cannot be swept");
        refuseSweep(exchange, kTipNotNow);
        return;
    }
    const int level = static_cast<int>(battlePlayerOf(save).level);
    const int vip = save.playerinfo->vip();
    for (const Enum_Function gate : {Enum_Function::Sweep, Enum_Function::AutoSweep}) {
        if (gate == Enum_Function::AutoSweep && runs == 1) {
            continue;
        }
        if (const int tip = ch_checkFunctionOpenned(gate, level, vip); tip != 0) {
            refuseSweep(exchange, tip);
            return;
        }
    }
    if (const std::optional<int> tip = runRefusal(save, *row, runs)) {
        refuseSweep(exchange, *tip);
        return;
    }
    sweepResponse response;
    asynInfo push;
    for (int run = 0; run < runs; ++run) {
        const RunRewards rewards = recordWin(save, *row, 3, push);
        SweepBattleMsg& result = *response.add_battleresults();
        result.set_exp(rewards.exp);
        result.set_gold(rewards.gold);
        for (const LootTriple& loot : rewards.loot) {
            *result.add_loots() = rewardOf(loot);
        }
        if (rewards.levelUp) {
            *result.mutable_levelup() = *rewards.levelUp;
        }
    }
    pushRecordChanges(exchange, push);
    response.set_errorid(0);
    exchange.answer("sweepResponse", response);
}

// One more attempt at a checkpoint today, for ch_getBuyCheckpointCost gems, as many a day as
// ch_getBuyCheckpointCount allows at the player's VIP level.
void onBuyCheckpointCount(Exchange& exchange) {
    buyCheckpointCountRequest request;
    if (!exchange.decode(request) || !hasRole(exchange)) {
        return;
    }
    PlayerSave& save = exchange.state.save;
    PlayerInfoMsg& info = *save.playerinfo;
    const CheckpointRow* row = campaignRow(request.id());
    CheckpointRecordMsg* record = row != nullptr ? recordOf(save, row->id) : nullptr;
    if (record == nullptr) {
        note("buyCheckpointCountRequest: checkpoint " + std::to_string(request.id()) +
             " has used no attempts");
        refusePurchase(exchange, kTipNotNow);
        return;
    }
    if (record->buycounts() >= ch_getBuyCheckpointCount(info.vip())) {
        refusePurchase(exchange, kTipNoPurchase);
        return;
    }
    const int price = ch_getBuyCheckpointCost(record->buycounts());
    if (info.gem() < price) {
        refusePurchase(exchange, kTipGemsShort);
        return;
    }
    info.set_gem(info.gem() - price);
    record->set_buycounts(record->buycounts() + 1);
    asynInfo push;
    pushRecordChanges(exchange, push);
    buyCheckpointCountResponse response;
    response.set_errorid(0);
    exchange.answer("buyCheckpointCountResponse", response);
}

// Chest `index` of a chapter, once its stars reach the chest's need; its bit (2, 4, 8) joins the
// chapter's flag.
void onMapReward(Exchange& exchange) {
    mapRewardRequest request;
    if (!exchange.decode(request) || !hasRole(exchange)) {
        return;
    }
    PlayerSave& save = exchange.state.save;
    const int chapter = request.mapid();
    const int index = request.index();
    if (!isCampaignChapter(chapter) || index < 1 || index > 3) {
        note("mapRewardRequest: no chest " + std::to_string(index) + " of chapter " +
             std::to_string(chapter));
        refuseChest(exchange, kTipNotNow, index);
        return;
    }
    auto record = std::ranges::find_if(save.mapRewardRecords, [chapter](const MapRewardRecordMsg& entry) {
        return entry.mapid() == chapter;
    });
    const int bit = 1 << index;
    if (record != save.mapRewardRecords.end() && (record->flag() & bit) != 0) {
        refuseChest(exchange, kTipClaimed, index);
        return;
    }
    const RewardTier chest = ch_mapReward(chapter).at(static_cast<std::size_t>(index - 1));
    if (getMapStarsNumber(chapter, checkpointRecordsOf(save)) < chest.threshold) {
        refuseChest(exchange, kTipStarsShort, index);
        return;
    }
    if (record == save.mapRewardRecords.end()) {
        MapRewardRecordMsg& made = save.mapRewardRecords.emplace_back();
        made.set_mapid(chapter);
        made.set_flag(0);
        record = save.mapRewardRecords.end() - 1;
    }
    record->set_flag(record->flag() | bit);
    asynInfo push;
    creditLoot(save, chest.prize, push);
    pushRecordChanges(exchange, push);
    mapRewardResponse response;
    response.set_errorid(0);
    response.set_index(index);
    exchange.answer("mapRewardResponse", response);
}

// The star-total target on offer (ch_getCurrentAward over the campaign's stars and the
// thresholds claimed), once reached and not claimed.
void onAimAward(Exchange& exchange) {
    aimAwardRequest request;
    if (!exchange.decode(request) || !hasRole(exchange)) {
        return;
    }
    if (request.has_aimtype() && request.aimtype() != static_cast<int>(Enum_aimAwardType::checkpoint)) {
        note("aimAwardRequest: no targets of kind " + std::to_string(request.aimtype()));
        refuseTarget(exchange, kTipNotNow);
        return;
    }
    PlayerSave& save = exchange.state.save;
    const int stars = recordPush(save).playerinfo().checkpointallstars();
    const std::vector<RewardTier> targets = ch_getCheckpointStarAward();
    const std::optional<RewardTier> offered = ch_getCurrentAward(targets, stars, save.checkpointStarAwards);
    if (!offered ||
        std::ranges::find(save.checkpointStarAwards, offered->threshold) != save.checkpointStarAwards.end()) {
        refuseTarget(exchange, kTipClaimed);
        return;
    }
    if (stars < offered->threshold) {
        refuseTarget(exchange, kTipStarsShort);
        return;
    }
    save.checkpointStarAwards.push_back(offered->threshold);
    asynInfo push;
    creditLoot(save, offered->prize, push);
    pushRecordChanges(exchange, push);
    aimAwardResponse response;
    response.set_errorid(0);
    response.set_aimtype(static_cast<int>(Enum_aimAwardType::checkpoint));
    if (!offered->prize.empty()) {
        *response.mutable_awards() = rewardOf(offered->prize.front());
    }
    exchange.answer("aimAwardResponse", response);
}

} // namespace

void addCampaignHandlers(HandlerTable& table) {
    table.insert({
        {"battleRequest",
         {true, onBattleRequest,
          [](Exchange& e) {
              answerBattleRefusal(e, 0, kTipNotNow);
          }}},
        {"battleCheck", {true, onBattleCheck}},
        {"sweepRequest",
         {true, onSweep,
          [](Exchange& e) {
              refuseSweep(e, kTipNotNow);
          }}},
        {"buyCheckpointCountRequest",
         {true, onBuyCheckpointCount,
          [](Exchange& e) {
              refusePurchase(e, kTipNotNow);
          }}},
        {"mapRewardRequest",
         {true, onMapReward,
          [](Exchange& e) {
              refuseChest(e, kTipNotNow, 0);
          }}},
        {"aimAwardRequest",
         {true, onAimAward,
          [](Exchange& e) {
              refuseTarget(e, kTipNotNow);
          }}},
    });
}

} // namespace loopback
