// The spirit-vein mine. A mining period runs VAR_MINE_GAIN_TIME from its start; each whole
// accounting interval (VAR_MINE_CALCULATE_TIME) of it adds the shared rules' rates times the
// speed factor, up to the storage caps. Gems speed the rest of a running period up by
// VAR_MINE_SPEED; collecting an ended period credits its output and starts the next one.
// Raids: up to three other players with a mine of their own are listed in turn, each holding a
// full store; a raid fights their line-up by the shared rules and a win takes the shared share of
// their store. Raids left (mineRobTimes) come back one per VAR_MINE_ROB_CD (mineRobCD the
// next), and the list is drawn again for free when its clock (mineRobRefreshCD) runs out, or at
// once for gems.

#include "CH/ch_activity/Mine.h"
#include "common/logic/battle/BattleSetupError.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Enums.h"
#include "tools/gameServer/BattleReports.h"
#include "tools/gameServer/FeatureGate.h"
#include "tools/gameServer/Handlers.h"
#include "tools/gameServer/OtherPlayers.h"
#include "tools/gameServer/PlayerBattle.h"
#include "tools/gameServer/PlayerRecord.h"

#include <algorithm>
#include <string>
#include <vector>

#include <mine.pb.h>

namespace loopback {

namespace {

constexpr int kTargetsListed = 3;
// "灵脉还未产出完毕", "灵脉已产出完毕，无需加速", "元宝不足".
constexpr int kTipPeriodRunning = 400015;
constexpr int kTipPeriodEnded = 400016;
constexpr int kTipGemsShort = 100000;

// The level comes from the battle side built from the save and is cut to a whole number. accrue
// uses it for both the rates and the caps.
int playerLevel(const PlayerSave& save) {
    return static_cast<int>(battlePlayerOf(save).level);
}

// The mine keeps its period and target list in this separate message, while speed, raid count and
// both raid clocks live in save.playerinfo. It is created empty on first use.
PlayerInfoMsg& minePart(PlayerSave& save) {
    return save.mine ? *save.mine : save.mine.emplace();
}

// The accounting date starts equal to the period's start, so accrue counts from there. Speed goes
// back to 1, which ends a paid speed-up with its period and lets onMineSpeed accept the next one.
void startPeriod(PlayerInfoMsg& info, MineInfoMsg& mine, std::int64_t now) {
    mine.set_goldoutput(0);
    mine.set_rockoutput(0);
    mine.set_enddate(now + VAR_MINE_GAIN_TIME);
    mine.set_curdate(now);
    info.set_minespeed(1);
}

// The whole intervals run since the last accounting, within the period.
void accrue(const PlayerSave& save, MineInfoMsg& mine, int speed, std::int64_t now) {
    // Time past the end date earns nothing, however late the call comes. The division drops a
    // begun interval: two and a half intervals since the last accounting count as 2.
    const std::int64_t intervals = (std::min(now, mine.enddate()) - mine.curdate()) / VAR_MINE_CALCULATE_TIME;
    if (intervals <= 0) {
        return;
    }
    // All intervals still open are paid at the level and vip held now, even if these rose partway
    // through.
    const int level = playerLevel(save);
    const int vip = save.playerinfo->vip();
    const MineGain rate = ch_getMineGain(level, vip);
    const MineGain cap = ch_getTotalMineGain(level, vip);
    mine.set_goldoutput(std::min(mine.goldoutput() + rate.gold * speed * intervals, cap.gold));
    mine.set_rockoutput(std::min(mine.rockoutput() + rate.rock * speed * intervals, cap.rock));
    // The date moves by the counted intervals and not to now, so the begun one is kept for the
    // next call. Setting it to now would lose that part each time, and calls closer together than
    // one interval would never earn anything.
    mine.set_curdate(mine.curdate() + intervals * VAR_MINE_CALCULATE_TIME);
}

// Up to three other players with a mine, each with a full store: the first ones in the save's
// order, and on each drawing again the next ones round the list after the last listed (without
// the rules' generator, so the mine takes no draw from the other features).
void drawTargets(PlayerSave& save, std::int64_t now) {
    std::vector<const OtherPlayer*> owners;
    // The save is not const here, so this picks the overload that first copies the default players
    // into a save without its own list. The pointers collected stay valid because nothing below
    // changes that list.
    for (const OtherPlayer& other : otherPlayers(save)) {
        if (other.level >= VAR_OPEN_MINE_LEVEL) {
            owners.push_back(&other);
        }
    }
    MineTargetListMsg& list = *minePart(save).mutable_minetargetlist();
    std::size_t first = 0;
    if (list.items_size() > 0) {
        const std::int64_t last = list.items(list.items_size() - 1).playerid();
        const auto found = std::ranges::find_if(
            owners, [last](const OtherPlayer* owner) { return owner->playerID == last; });
        // The drawing goes on after the last player listed, or from the start when that player is
        // no longer an owner. With four owners 0 to 3, the first list is 0, 1, 2, the next 3, 0, 1
        // and then 2, 3, 0. The id had to be read before the list is cleared.
        first = found == owners.end() ? 0 : static_cast<std::size_t>(found - owners.begin()) + 1;
    }
    list.clear_items();
    // The bound by the number of owners keeps anyone from being listed twice, and with no owners
    // the loop does not run, so the remainder by zero is never taken.
    const std::size_t listed = std::min<std::size_t>(kTargetsListed, owners.size());
    for (std::size_t n = 0; n < listed; ++n) {
        const OtherPlayer& other = *owners[(first + n) % owners.size()];
        const MineGain full = ch_getTotalMineGain(other.level, other.vip);
        MineTargetMsg& target = *list.add_items();
        target.set_playerid(other.playerID);
        target.set_name(other.name);
        target.set_level(other.level);
        target.set_role(other.role);
        target.set_goldoutput(full.gold);
        target.set_rockoutput(full.rock);
    }
    // A paid drawing restarts the free clock just as a free one does.
    save.playerinfo->set_minerobrefreshcd(now + VAR_MINE_ROB_CD);
}

void restoreRobs(PlayerInfoMsg& info, std::int64_t now) {
    // A clock of 0 means that none is running. Each raid restored moves the clock on from its own
    // due time, so a long absence gives back several: with two raids missing and the clock at T,
    // both are back at T + VAR_MINE_ROB_CD and the clock is 0.
    while (info.minerobtimes() < VAR_MINE_ROB_TIMES && info.minerobcd() != 0 && info.minerobcd() <= now) {
        info.set_minerobtimes(info.minerobtimes() + 1);
        info.set_minerobcd(info.minerobtimes() < VAR_MINE_ROB_TIMES ? info.minerobcd() + VAR_MINE_ROB_CD : 0);
    }
}

// A role with the mine open; else the gate's tip is answered.
template <class Answer>
bool mayMine(Exchange& exchange, const char* answerName) {
    const PlayerSave& save = exchange.state.save;
    if (!save.playerinfo) {
        // Without a role the request is only noted and gets no answer from here, unlike a closed
        // gate.
        note(exchange.request.name + ": the account has no role");
        return false;
    }
    if (const int tip = featureGateTip(save, Enum_Function::Mine); tip != 0) {
        Answer refusal;
        refusal.set_errorid(tip);
        exchange.answer(answerName, refusal);
        return false;
    }
    // Settling before the handler goes on means it sees output, raids and targets as they stand
    // now, so the handlers do no accounting of their own.
    settleMine(exchange.state.save, nowSeconds());
    return true;
}

void onMineGain(Exchange& exchange) {
    mineGainRequest request;
    if (!exchange.decode(request) || !mayMine<mineGainResponse>(exchange, "mineGainResponse")) {
        return;
    }
    PlayerSave& save = exchange.state.save;
    PlayerInfoMsg& part = minePart(save);
    MineInfoMsg& mine = *part.mutable_mineinfo();
    const std::int64_t now = nowSeconds();
    // Once the end date is reached, mayMine has already counted every whole interval of the
    // period, so the output read below is final.
    if (now < mine.enddate()) {
        answerTip<mineGainResponse>(exchange, "mineGainResponse", kTipPeriodRunning);
        return;
    }
    // Both amounts are copied out because startPeriod sets the store to zero and the answer still
    // needs them.
    const std::int64_t gold = mine.goldoutput();
    const std::int64_t rock = mine.rockoutput();
    asynInfo push;
    creditRewards(save,
                  {reward(static_cast<int>(Enum_LootType::Gold), 0, gold),
                   reward(static_cast<int>(Enum_LootType::Rock), 0, rock)},
                  push);
    // The new period starts at the moment of collecting and not at the old end, so the time an
    // ended period waits is not mined.
    startPeriod(*save.playerinfo, mine, now);
    pushChanges(exchange, push);
    mineGainResponse response;
    response.set_errorid(0);
    response.set_goldgain(gold);
    response.set_rockgain(rock);
    exchange.answer("mineGainResponse", response);
}

void onMineSpeed(Exchange& exchange) {
    mineSpeedRequest request;
    if (!exchange.decode(request) || !mayMine<mineSpeedResponse>(exchange, "mineSpeedResponse")) {
        return;
    }
    PlayerSave& save = exchange.state.save;
    PlayerInfoMsg& info = *save.playerinfo;
    const MineInfoMsg& mine = minePart(save).mineinfo();
    const std::int64_t left = mine.enddate() - nowSeconds();
    const int cost = static_cast<int>(ch_getMineSpeedCost(static_cast<double>(left)));
    // The first refusal that applies wins: period over, already sped up, then too few gems. The
    // cost worked out from a time left of zero or less is never charged, because the first case
    // catches it.
    const int tip = left <= 0              ? kTipPeriodEnded
                    : info.minespeed() > 1 ? kTipNotNow
                    : info.gem() < cost    ? kTipGemsShort
                                           : 0;
    if (tip != 0) {
        answerTip<mineSpeedResponse>(exchange, "mineSpeedResponse", tip);
        return;
    }
    info.set_gem(info.gem() - cost);
    // Intervals completed so far were settled at the old speed. The one already begun has not been
    // counted yet, so it will count whole at the new speed.
    info.set_minespeed(VAR_MINE_SPEED);
    asynInfo push;
    pushChanges(exchange, push);
    mineSpeedResponse response;
    response.set_errorid(0);
    exchange.answer("mineSpeedResponse", response);
}

void onMineRob(Exchange& exchange) {
    mineRobRequest request;
    if (!exchange.decode(request) || !mayMine<mineRobResponse>(exchange, "mineRobResponse")) {
        return;
    }
    PlayerSave& save = exchange.state.save;
    PlayerInfoMsg& info = *save.playerinfo;
    auto& targets = *minePart(save).mutable_minetargetlist()->mutable_items();
    const auto target = std::ranges::find_if(
        targets, [&](const MineTargetMsg& listed) { return listed.playerid() == request.playerid(); });
    const OtherPlayer* other = findOtherPlayer(save, request.playerid());
    // The target must be on the list drawn and still among the other players: the list holds the
    // store to take from, the player the line-up to fight.
    if (target == targets.end() || other == nullptr) {
        note("mineRobRequest: player " + std::to_string(request.playerid()) +
             " is not among the targets listed");
        answerTip<mineRobResponse>(exchange, "mineRobResponse", kTipNotNow);
        return;
    }
    if (info.minerobtimes() <= 0) {
        note("mineRobRequest: no raid left");
        answerTip<mineRobResponse>(exchange, "mineRobResponse", kTipNotNow);
        return;
    }
    // The seed is used up even if the battle cannot be built, while the refusals above leave the
    // counter alone.
    const std::int64_t seed = exchange.state.nextBattleSeed++;
    PlayerBattle fought;
    try {
        fought = fightPlayers(battlePlayerOf(save), battlePlayerOf(*other), seed);
    } catch (const BattleSetupError& error) {
        note("mineRobRequest: the battle cannot be built: " + std::string(error.what()));
        answerTip<mineRobResponse>(exchange, "mineRobResponse", kTipNotNow);
        return;
    }
    // The clock starts only when a raid is taken from a full count. With raids already missing it
    // is running, and setting it again would push back the next one. This test must come before
    // the count is lowered.
    if (info.minerobtimes() == VAR_MINE_ROB_TIMES) {
        info.set_minerobcd(nowSeconds() + VAR_MINE_ROB_CD);
    }
    // A lost battle uses up a raid as well.
    info.set_minerobtimes(info.minerobtimes() - 1);
    MineRobResultMsg outcome;
    outcome.set_result(fought.result);
    outcome.set_goldgain(fought.won() ? ch_getMineRobGain(target->goldoutput()) : 0);
    outcome.set_rockgain(fought.won() ? ch_getMineRobGain(target->rockoutput()) : 0);
    // The loot leaves the listed store, so another raid on the same target takes its share of what
    // remains, until a new drawing lists that player with a full store again.
    target->set_goldoutput(target->goldoutput() - outcome.goldgain());
    target->set_rockoutput(target->rockoutput() - outcome.rockgain());
    asynInfo push;
    creditRewards(save,
                  {reward(static_cast<int>(Enum_LootType::Gold), 0, outcome.goldgain()),
                   reward(static_cast<int>(Enum_LootType::Rock), 0, outcome.rockgain())},
                  push);
    BattleReportMsg report =
        playerReport(fought, {info.playerid(), info.name(), other->playerID, other->name}, nowSeconds());
    report.set_goldgain(outcome.goldgain());
    report.set_rockgain(outcome.rockgain());
    keepMineRobReport(save, std::move(report));
    pushChanges(exchange, push);

    mineRobResponse response;
    response.set_errorid(0);
    fillLineup(*response.mutable_lineup(), fought.lineup);
    // This is the seed the battle was fought with, so it belongs to the line-up sent beside it.
    response.set_randomseed(seed);
    *response.mutable_resultinfo() = outcome;
    exchange.answer("mineRobResponse", response);
}

void onRefreshMineRob(Exchange& exchange) {
    refreshMineRobRequest request;
    if (!exchange.decode(request) || !mayMine<refreshMineRobResponse>(exchange, "refreshMineRobResponse")) {
        return;
    }
    PlayerSave& save = exchange.state.save;
    PlayerInfoMsg& info = *save.playerinfo;
    // Only the paid drawing is asked for here. The free one happens in settleMine, which mayMine
    // has already run for this request.
    if (request.refreshtype() != static_cast<int>(Enum_refreshMineType::useGem)) {
        note("refreshMineRobRequest: refresh type " + std::to_string(request.refreshtype()) +
             " is not for gems");
        answerTip<refreshMineRobResponse>(exchange, "refreshMineRobResponse", kTipNotNow);
        return;
    }
    if (info.gem() < VAR_MINE_ROB_REFRESH_COST) {
        answerTip<refreshMineRobResponse>(exchange, "refreshMineRobResponse", kTipGemsShort);
        return;
    }
    info.set_gem(info.gem() - VAR_MINE_ROB_REFRESH_COST);
    drawTargets(save, nowSeconds());
    asynInfo push;
    pushChanges(exchange, push);
    refreshMineRobResponse response;
    response.set_errorid(0);
    exchange.answer("refreshMineRobResponse", response);
}

} // namespace

void settleMine(PlayerSave& save, std::int64_t now) {
    if (!save.playerinfo || featureGateTip(save, Enum_Function::Mine) != 0) {
        return;
    }
    PlayerInfoMsg& info = *save.playerinfo;
    PlayerInfoMsg& part = minePart(save);
    MineInfoMsg& mine = *part.mutable_mineinfo();
    // A mine without an end date has never run: its first period starts now, with all raids
    // available and no raid clock.
    if (!mine.has_enddate()) {
        startPeriod(info, mine, now);
        info.set_minerobtimes(VAR_MINE_ROB_TIMES);
        info.set_minerobcd(0);
    }
    // A speed that was never set reads as 0 and would stop all output, so it counts as 1.
    accrue(save, mine, std::max(info.minespeed(), 1), now);
    restoreRobs(info, now);
    // drawTargets creates the list message even when it finds no owners, so an empty list also
    // waits for the clock and is not drawn again on each call.
    if (!part.has_minetargetlist() || info.minerobrefreshcd() <= now) {
        drawTargets(save, now);
    }
}

void addMineHandlers(HandlerTable& table) {
    table.emplace("mineGainRequest", Handler{true, onMineGain});
    table.emplace("mineSpeedRequest", Handler{true, onMineSpeed});
    table.emplace("mineRobRequest", Handler{true, onMineRob});
    table.emplace("refreshMineRobRequest", Handler{true, onRefreshMineRob});
}

} // namespace loopback
