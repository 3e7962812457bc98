// The tower: a fight of the run's next floor (behind the tower's gate), its check held against
// the server's own run of the floor, the run's resets, the gem sweep of the floors below the
// best, and the best-floor targets claimed in order. The run, the best floor, the resets used
// and the targets claimed live in the save's player record, so a restart keeps them; each change
// goes out in the record push before its answer.

#include "CH/ch_activity/AimAwards.h"
#include "CH/ch_activity/TierPicker.h"
#include "CH/ch_price/TowerPrice.h"
#include "common/logic/battle/BattleSetupError.h"
#include "common/logic/battle/PvFBattle.h"
#include "common/logic/battle/messages/BattleMessages.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Enums.h"
#include "tools/gameServer/CheckAnswer.h"
#include "tools/gameServer/FeatureGate.h"
#include "tools/gameServer/Handlers.h"
#include "tools/gameServer/PlayerRecord.h"

#include <algorithm>
#include <string>
#include <vector>

#include <floor.pb.h>

namespace loopback {

namespace {

// Tips of the client's table: no such floor to fight or sweep, a target not reached yet or
// claimed already, no resets left, too few gems.
constexpr int kTipNoFloor = 60009;
constexpr int kTipTargetShort = 60014;
constexpr int kTipNoReset = 60017;
constexpr int kTipClaimed = 40000;
constexpr int kTipGemsShort = 100000;

// A copy of the thresholds claimed so far, empty when there are none; adding to the record later
// does not change it.
std::vector<int> claimedTargets(const PlayerInfoMsg& info) {
    const auto& items = info.flooraimawardrecord().items();
    return {items.begin(), items.end()};
}

// Starting a floor costs nothing and leaves the player record alone, so no push is sent. The run
// moves on only when onFloorCheck accepts a win.
void onFloor(Exchange& exchange) {
    floorRequest request;
    if (!exchange.decode(request)) {
        return;
    }
    PlayerSave& save = exchange.state.save;
    if (!save.playerinfo) {
        refuse<floorResponse>(exchange, "floorResponse", kTipNotNow, "the account has no role");
        return;
    }
    if (const int tip = featureGateTip(save, Enum_Function::StarTower); tip != 0) {
        refuse<floorResponse>(exchange, "floorResponse", tip, "the tower is closed");
        return;
    }
    // floorlevel is the last floor cleared in this run, so 0 after a reset makes floor 1 the next.
    // Past the last row of the table the lookup fails, and the request is refused.
    const int next = save.playerinfo->floorlevel() + 1;
    if (request.keeperid() != next || g_floorDataConfig.find(next) == nullptr) {
        refuse<floorResponse>(exchange, "floorResponse", kTipNoFloor,
                              "floor " + std::to_string(request.keeperid()) + " is not the run's next");
        return;
    }
    // The seed is shared with the client so that the check can repeat the same fight. Starting
    // again before a check replaces the kept battle with one on a fresh seed.
    const StartedBattle battle{next, exchange.state.nextBattleSeed++};
    exchange.session.floorBattle = battle;
    floorResponse response;
    response.set_errorid(0);
    response.set_keeperid(battle.checkpoint);
    response.set_randomseed(battle.seed);
    exchange.answer("floorResponse", response);
}

// A checked win climbs one floor; a new best floor credits its rewards.
void onFloorCheck(Exchange& exchange) {
    floorCheck request;
    if (!exchange.decode(request)) {
        return;
    }
    floorCheckResponse response;
    // The start is used up before the claim is judged, so one fight cannot be checked twice and a
    // failed check needs a new floorRequest.
    const std::optional<StartedBattle> started = std::exchange(exchange.session.floorBattle, std::nullopt);
    PlayerSave& save = exchange.state.save;
    const FloorRow* row = started ? g_floorDataConfig.find(started->checkpoint) : nullptr;
    if (row == nullptr || !save.playerinfo) {
        note("floorCheck: no floor battle was started");
        response.set_errorid(kCheckRefused);
        exchange.answer("floorCheckResponse", response);
        return;
    }
    // Set before the run, so the answer names the floor even when the claim fails or the battle
    // cannot be built.
    response.set_keeperid(row->id);
    try {
        clsPvFBattle battle;
        battle.S_init(battlePlayerOf(save), static_cast<double>(started->seed), *row);
        const CheckOutcome outcome = battle.S_Check(claimOf(request));
        response.set_errorid(checkErrorId(outcome));
        // The outcome's result is passed on for every verdict but a refusal, so it can be present
        // on a claim that did not pass.
        if (outcome.verdict != CheckVerdict::refused) {
            response.set_result(outcome.result);
        }
        if (outcome.passed() && outcome.result == static_cast<int>(Enum_Result::Win)) {
            PlayerInfoMsg& info = *save.playerinfo;
            // The started floor is still the run's next here: a reset or a sweep, which also move
            // floorlevel, drop the battle from the session.
            info.set_floorlevel(row->id);
            asynInfo push;
            // Floors climbed again after a reset give nothing. With a best of 10, winning floor 3
            // only moves the run; winning floor 11 raises the best to 11 and credits its awards.
            if (row->id > info.maxfloorlevel()) {
                info.set_maxfloorlevel(row->id);
                creditLoot(save, row->awards, push);
                for (const LootTriple& loot : row->awards) {
                    *response.add_loots() = reward(static_cast<int>(loot.type), loot.id, loot.count);
                }
            }
            // Sent for every win, with or without rewards, because the run's floor has changed
            // either way.
            pushChanges(exchange, push);
        }
    } catch (const BattleSetupError& error) {
        note("floorCheck: the battle cannot be built: " + std::string(error.what()));
        response.set_errorid(kCheckRefused);
    }
    exchange.answer("floorCheckResponse", response);
}

// Takes the run back to the bottom while the best floor stays, which is what gives onFloorSweep
// floors to clear.
void onResetFloor(Exchange& exchange) {
    resetFloorRequest request;
    if (!exchange.decode(request)) {
        return;
    }
    PlayerSave& save = exchange.state.save;
    if (!save.playerinfo) {
        refuse<resetFloorResponse>(exchange, "resetFloorResponse", kTipNotNow, "the account has no role");
        return;
    }
    PlayerInfoMsg& info = *save.playerinfo;
    // The limit depends on the VIP level and is read at each request, so a raised level counts at
    // once.
    if (info.resetfloortimes() >= ch_getResetFloorTimes(info.vip())) {
        refuse<resetFloorResponse>(exchange, "resetFloorResponse", kTipNoReset, "no resets left");
        return;
    }
    info.set_resetfloortimes(info.resetfloortimes() + 1);
    info.set_floorlevel(0);
    // A fight started before the reset must not be checked after it: its win would set the run
    // straight back to that floor.
    exchange.session.floorBattle.reset();
    asynInfo push;
    pushChanges(exchange, push);
    resetFloorResponse response;
    response.set_errorid(0);
    exchange.answer("resetFloorResponse", response);
}

// The floors from the run's next up to the best are cleared at once for their rewards, added
// up by kind in the order they first come.
void onFloorSweep(Exchange& exchange) {
    floorSweepRequest request;
    if (!exchange.decode(request)) {
        return;
    }
    PlayerSave& save = exchange.state.save;
    if (!save.playerinfo) {
        refuse<floorSweepResponse>(exchange, "floorSweepResponse", kTipNotNow, "the account has no role");
        return;
    }
    PlayerInfoMsg& info = *save.playerinfo;
    // A run at floor 4 with a best of 10 sweeps 6 floors, 5 to 10. A run already at its best has 0
    // and is refused.
    const int floors = info.maxfloorlevel() - info.floorlevel();
    if (floors <= 0) {
        refuse<floorSweepResponse>(exchange, "floorSweepResponse", kTipNoFloor, "nothing to sweep");
        return;
    }
    const int price = ch_sweepFloorCostGem(floors);
    // Gems equal to the price are enough. Only gems already held count, since the price is taken
    // before the loot is credited.
    if (info.gem() < price) {
        refuse<floorSweepResponse>(exchange, "floorSweepResponse", kTipGemsShort, "too few gems");
        return;
    }
    LootList loot;
    // The best floor itself is included, so the loop covers as many floors as the price was worked
    // out for.
    for (int floor = info.floorlevel() + 1; floor <= info.maxfloorlevel(); ++floor) {
        const FloorRow* row = g_floorDataConfig.find(floor);
        for (const LootTriple& each : row != nullptr ? row->awards : LootList{}) {
            // Type and id must both match for counts to be added. If floors 5 and 6 each give 100
            // of the same thing, the list holds one entry of 200.
            const auto same = std::ranges::find_if(
                loot, [&](const LootTriple& held) { return held.type == each.type && held.id == each.id; });
            if (same != loot.end()) {
                same->count += each.count;
            } else {
                loot.push_back(each);
            }
        }
    }
    info.set_gem(info.gem() - price);
    info.set_floorlevel(info.maxfloorlevel());
    // A fight left from before the sweep would, if won, set the run back: started on floor 5 and
    // swept to 10, it would return to 5.
    exchange.session.floorBattle.reset();
    asynInfo push;
    creditLoot(save, loot, push);
    pushChanges(exchange, push);
    floorSweepResponse response;
    response.set_errorid(0);
    for (const LootTriple& each : loot) {
        *response.add_rewardinfo() = reward(static_cast<int>(each.type), each.id, each.count);
    }
    exchange.answer("floorSweepResponse", response);
}

// The best-floor target on offer (ch_getCurrentAward over the best floor and the thresholds
// claimed), once reached and not claimed.
void onFloorAimAward(Exchange& exchange) {
    floorAimAwardRequest request;
    if (!exchange.decode(request)) {
        return;
    }
    PlayerSave& save = exchange.state.save;
    if (!save.playerinfo) {
        refuse<floorAimAwardResponse>(exchange, "floorAimAwardResponse", kTipNotNow,
                                      "the account has no role");
        return;
    }
    PlayerInfoMsg& info = *save.playerinfo;
    // The thresholds serve as the identity of the targets, both when choosing the one on offer and
    // when testing whether it was claimed.
    const std::vector<int> claimed = claimedTargets(info);
    const std::vector<RewardTier> targets = ch_getFloorAward();
    const std::optional<RewardTier> offered = ch_getCurrentAward(targets, info.maxfloorlevel(), claimed);
    // This comes before the height test, so having no target on offer and having one already
    // claimed both get the claimed tip.
    if (!offered || std::ranges::find(claimed, offered->threshold) != claimed.end()) {
        refuse<floorAimAwardResponse>(exchange, "floorAimAwardResponse", kTipClaimed, "claimed already");
        return;
    }
    // A best floor equal to the threshold is enough.
    if (info.maxfloorlevel() < offered->threshold) {
        refuse<floorAimAwardResponse>(exchange, "floorAimAwardResponse", kTipTargetShort, "not reached");
        return;
    }
    // Recorded in the save with the crediting, so that the next request finds this target claimed.
    info.mutable_flooraimawardrecord()->add_items(offered->threshold);
    asynInfo push;
    creditLoot(save, offered->prize, push);
    pushChanges(exchange, push);
    floorAimAwardResponse response;
    response.set_errorid(0);
    // The answer has room for one award and shows the first; the whole prize is credited above. An
    // empty prize leaves the field unset.
    if (!offered->prize.empty()) {
        const LootTriple& prize = offered->prize.front();
        *response.mutable_awards() = reward(static_cast<int>(prize.type), prize.id, prize.count);
    }
    exchange.answer("floorAimAwardResponse", response);
}

} // namespace

// Only floorRequest is registered with an answer for a bad request; the other four have just their
// handler.
void addFloorHandlers(HandlerTable& table) {
    table.insert({
        {"floorRequest",
         {true, onFloor,
          [](Exchange& e) {
              refuse<floorResponse>(e, "floorResponse", kTipNotNow, "a bad request");
          }}},
        {"floorCheck", {true, onFloorCheck}},
        {"resetFloorRequest", {true, onResetFloor}},
        {"floorSweepRequest", {true, onFloorSweep}},
        {"floorAimAwardRequest", {true, onFloorAimAward}},
    });
}

} // namespace loopback
