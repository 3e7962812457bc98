/*
 * Answers the arena's two requests, the ranking list and a challenge to another player. A
 * challenge passes its checks first, then the fight is simulated, and only then is an attempt
 * charged and the save changed. From there the seed advances, the report is stored, the places
 * settle and the reward is credited, with the changes pushed ahead of the answer. Refusals share
 * one response that carries only a tip, and they leave the player's attempts, gems and places as
 * they were.
 */
#include "CH/ch_price/PurchaseLimits.h"
#include "CH/ch_pvpRankReward/PvpResultReward.h"
#include "common/logic/battle/BattleSetupError.h"
#include "common/logic/define/Enums.h"
#include "tools/gameServer/BattleReports.h"
#include "tools/gameServer/Handlers.h"
#include "tools/gameServer/OtherPlayers.h"
#include "tools/gameServer/PlayerBattle.h"
#include "tools/gameServer/PlayerRecord.h"

#include <algorithm>
#include <string>
#include <vector>

#include <rank.pb.h>

namespace loopback {

namespace {

constexpr int kTipChallengeSelf = 50000;
constexpr int kTipNoMoreAttempts = 30100;
constexpr int kTipGemShortage = 100000;

// No answer of its own: the list comes in the rankInfo push.
void onBattleRank(Exchange& exchange) {
    battleRankRequest request;
    // A request that does not decode, or an account without a role, gets no push at all.
    if (!exchange.decode(request) || !exchange.state.save.playerinfo) {
        return;
    }
    rankInfo info;
    fillArenaList(*info.mutable_pvprank(), exchange.state.save);
    exchange.push("rankInfo", info);
}

void refuseChallenge(Exchange& exchange, int tip) {
    rankBattleResponse response;
    response.set_errorid(tip);
    exchange.answer("rankBattleResponse", response);
}

// Takes a free attempt, else buys one: the tip that refuses it, or nothing when it is taken.
std::optional<int> takeAttempt(PlayerInfoMsg& own) {
    if (own.freerankbattlecount() > 0) {
        own.set_freerankbattlecount(own.freerankbattlecount() - 1);
        return std::nullopt;
    }
    const int bought = own.buypvpcount();
    if (ch_getPvpMaxCount(own.vip()) <= bought) {
        return kTipNoMoreAttempts;
    }
    const int cost = ch_getBuyPvpCost(bought);
    if (own.gem() < cost) {
        return kTipGemShortage;
    }
    own.set_gem(own.gem() - cost);
    own.set_buypvpcount(bought + 1);
    return std::nullopt;
}

// A challenge: the server fights the player's line-up against the rival's and answers with the
// rival's line-up, the seed and the result; a win over a better-placed rival swaps the places.
void onRankBattle(Exchange& exchange) {
    rankBattleRequest request;
    if (!exchange.decode(request)) {
        return;
    }
    PlayerSave& save = exchange.state.save;
    if (!save.playerinfo) {
        note("rankBattleRequest: the account has no role");
        refuseChallenge(exchange, kTipNotNow);
        return;
    }
    if (request.target() == save.playerinfo->playerid()) {
        refuseChallenge(exchange, kTipChallengeSelf);
        return;
    }
    const OtherPlayer* rival = findOtherPlayer(save, request.target());
    if (rival == nullptr) {
        note("rankBattleRequest: no player " + std::to_string(request.target()));
        refuseChallenge(exchange, kTipNotNow);
        return;
    }
    // The fight runs before takeAttempt, so a line-up that cannot be built costs neither an
    // attempt nor gems.
    PlayerBattle fought;
    try {
        fought = fightPlayers(battlePlayerOf(save), battlePlayerOf(*rival), exchange.state.nextBattleSeed);
    } catch (const BattleSetupError& error) {
        note("rankBattleRequest: the battle cannot be built: " + std::string(error.what()));
        refuseChallenge(exchange, kTipNotNow);
        return;
    }
    PlayerInfoMsg& own = *save.playerinfo;
    if (const std::optional<int> tip = takeAttempt(own)) {
        refuseChallenge(exchange, *tip);
        return;
    }
    // Advanced only once the attempt is paid: a challenge refused before this point leaves the
    // seed for the next one. The answer takes its seed from fought, not from this counter.
    ++exchange.state.nextBattleSeed;
    // Must be read before settleArenaPlaces, which may move the player; the answer reports both
    // places.
    const int oldRank = ownArenaRank(save);
    keepArenaReport(
        save, playerReport(fought, {own.playerid(), own.name(), rival->playerID, rival->name}, nowSeconds()));
    // The true marks the player as the challenger; challengeThePlayer passes false for a rival's
    // attack.
    const int newRank = settleArenaPlaces(save, rival->playerID, true, fought.won());
    // Looked up by the result, so the pair is credited whatever the outcome: first is prestige,
    // second is gold.
    const PvpResultReward reward = ch_getPvpResultReward(static_cast<Enum_Result>(fought.result));
    own.set_prestige(own.prestige() + reward.first);
    own.set_gold(own.gold() + reward.second);

    asynInfo push;
    pushChanges(exchange, push);

    rankBattleResponse response;
    response.set_errorid(0);
    fillLineup(*response.mutable_lineup(), fought.lineup);
    response.set_randomseed(fought.seed);
    RankBattleResultMsg& result = *response.mutable_resultinfo();
    result.set_result(fought.result);
    result.set_oldrank(oldRank);
    result.set_newrank(newRank);
    result.set_prestige(reward.first);
    result.set_gold(reward.second);
    exchange.answer("rankBattleResponse", response);
}

} // namespace

void addArenaHandlers(HandlerTable& table) {
    table.insert({
        {"battleRankRequest", {true, onBattleRank}},
        {"rankBattleRequest",
         {true, onRankBattle,
          [](Exchange& e) {
              refuseChallenge(e, kTipNotNow);
          }}},
    });
}

} // namespace loopback
