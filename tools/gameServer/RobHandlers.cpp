// Robbing treasure fragments: the targets listed for a fragment (keepers from the pool of the
// player's level, and other players, who keep no bag here and so hold every fragment), and the
// rob itself: 2 vigour spent, the battle fought by the shared rules with a fresh seed, a win
// taking the fragment with the rob's chance. Robbing a player ends the player's own protection.
// The answer carries what the client needs to play the battle and its result; the server's run
// follows as the check. Also the vigour purchase that the vigour gate offers before a rob.

#include "CH/ch_activity/Draw.h"
#include "CH/ch_common/FunctionGate.h"
#include "CH/ch_price/PurchaseLimits.h"
#include "CH/ch_treasureFragment/KeeperPick.h"
#include "CH/ch_treasureFragment/RobChance.h"
#include "CH/services/RuleServices.h"
#include "common/logic/battle/BattleSetupError.h"
#include "common/logic/battle/PvKBattle.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Enums.h"
#include "tools/gameServer/BattleReports.h"
#include "tools/gameServer/Handlers.h"
#include "tools/gameServer/OtherPlayers.h"
#include "tools/gameServer/PlayerBattle.h"
#include "tools/gameServer/PlayerRecord.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <other.pb.h>
#include <treasure.pb.h>

namespace loopback {

namespace {

constexpr int kRobVigour = 2;
// Keepers offered in one list, and the draws made to find them (a pool may hold fewer).
constexpr int kKeepersListed = 3;
constexpr int kKeeperDraws = 12;
constexpr int kPlayersListed = 2;
// "今日购买精力的次数已用完…", "元宝不足".
constexpr int kTipVigourLimit = 21030;
constexpr int kTipGemsShort = 100000;

// A role, and robbing open for it (else the gate's tip is answered).
template <class Answer>
bool mayRob(Exchange& exchange, const char* answerName) {
    const PlayerSave& save = exchange.state.save;
    if (!save.playerinfo) {
        note(exchange.request.name + ": the account has no role");
        return false;
    }
    const int level = static_cast<int>(battlePlayerOf(save).level);
    if (const int tip = ch_checkFunctionOpenned(Enum_Function::Loot, level, save.playerinfo->vip());
        tip != 0) {
        Answer refusal;
        refusal.set_errorid(tip);
        exchange.answer(answerName, refusal);
        return false;
    }
    return true;
}

// Distinct keepers of the player's pool, drawn with the rules' generator.
std::vector<int> drawKeepers(int level) {
    std::vector<int> keepers;
    for (int draw = 0; draw < kKeeperDraws && std::ssize(keepers) < kKeepersListed; ++draw) {
        const int keeper = ch_getKeeperRoblist(level);
        if (std::ranges::find(keepers, keeper) == keepers.end()) {
            keepers.push_back(keeper);
        }
    }
    return keepers;
}

// Distinct other players, drawn with the rules' generator.
std::vector<std::int64_t> drawPlayers(const PlayerSave& save) {
    std::vector<std::int64_t> ids;
    for (const OtherPlayer& other : otherPlayers(save)) {
        ids.push_back(other.playerID);
    }
    const int listed = std::min(kPlayersListed, static_cast<int>(ids.size()));
    return getElement(ids, listed).value_or(std::vector<std::int64_t>());
}

void onRobList(Exchange& exchange) {
    robListRequest request;
    if (!exchange.decode(request) || !mayRob<robListResponse>(exchange, "robListResponse")) {
        return;
    }
    robListResponse response;
    const int fragment = request.fragmenttype();
    if (!request.has_fragmenttype() || !ch_keeperRobChance(fragment)) {
        note("robListRequest: " + std::to_string(fragment) + " is no treasure fragment");
        exchange.session.robOffer.reset();
        response.set_errorid(kTipNotNow);
        exchange.answer("robListResponse", response);
        return;
    }
    const PlayerSave& save = exchange.state.save;
    RobOffer offer{fragment, drawKeepers(static_cast<int>(battlePlayerOf(save).level)), drawPlayers(save)};
    for (const int keeper : offer.keepers) {
        response.add_robtarget()->set_keeperid(keeper);
    }
    for (const std::int64_t id : offer.players) {
        const OtherPlayer& other = *findOtherPlayer(save, id);
        RobTargetEntry& target = *response.add_robtarget();
        target.set_playerid(other.playerID);
        target.set_name(other.name);
        target.set_level(other.level);
        target.set_role(other.role);
    }
    exchange.session.robOffer = std::move(offer);
    response.set_errorid(0);
    exchange.answer("robListResponse", response);
}

void refuseRob(Exchange& exchange, int tip) {
    robResponse response;
    response.set_errorid(tip);
    exchange.answer("robResponse", response);
}

// The fragment onto the player's treasure-fragment stack of its type, listed in the push.
void giveFragment(PlayerSave& save, int type, asynInfo& push) {
    auto stack =
        std::ranges::find_if(save.treasureChips, [type](const ItemMsg& item) { return item.type() == type; });
    if (stack == save.treasureChips.end()) {
        ItemMsg made;
        made.set_id(nextId(save.treasureChips));
        made.set_type(type);
        made.set_count(0);
        save.treasureChips.push_back(made);
        stack = save.treasureChips.end() - 1;
    }
    stack->set_count(stack->count() + 1);
    *push.mutable_treasurefragmentinfo()->add_items() = *stack;
}

// A won rob takes the fragment when the roll of 1 to 10000 falls within the chance.
bool takesFragment(int chance) {
    return ruleRandom(1, kRobChanceWhole) <= chance;
}

// The battle of a rob as the client plays it: its kind's ids, the seed, the line-up of a player.
struct RobBattle {
    int result = 0;
    std::int64_t seed = 0;
    int keeper = 0;
    std::int64_t player = 0;
    std::vector<PvPFighter> lineup;
    // A player's fight, for its report.
    std::optional<PlayerBattle> fought;
};

// The target the request names, when the list offered it: a non-zero keeper first.
std::optional<RobBattle> listedTarget(const RobOffer& offer, const robRequest& request) {
    RobBattle target;
    if (request.keeperid() != 0) {
        target.keeper = request.keeperid();
        return std::ranges::find(offer.keepers, target.keeper) != offer.keepers.end() ? std::optional(target)
                                                                                      : std::nullopt;
    }
    target.player = request.playerid();
    return target.player != 0 && std::ranges::find(offer.players, target.player) != offer.players.end()
               ? std::optional(target)
               : std::nullopt;
}

// Fights the target with the seed by the shared rules; BattleSetupError when a side cannot be built.
void fight(const PlayerSave& save, RobBattle& battle) {
    const BattlePlayer own = battlePlayerOf(save);
    if (battle.keeper != 0) {
        clsPvKBattle keeper;
        keeper.S_init(own, battle.keeper, static_cast<double>(battle.seed));
        keeper.S_Check();
        battle.result = static_cast<int>(keeper.result().value_or(Enum_Result::Lost));
        return;
    }
    const PlayerBattle fought =
        fightPlayers(own, battlePlayerOf(*findOtherPlayer(save, battle.player)), battle.seed);
    battle.result = fought.result;
    battle.lineup = fought.lineup;
    battle.fought = fought;
}

void onRob(Exchange& exchange) {
    robRequest request;
    if (!exchange.decode(request) || !mayRob<robResponse>(exchange, "robResponse")) {
        return;
    }
    const std::optional<RobOffer> offer = exchange.session.robOffer;
    std::optional<RobBattle> battle = offer ? listedTarget(*offer, request) : std::nullopt;
    if (!battle) {
        note("robRequest: keeper " + std::to_string(request.keeperid()) + ", player " +
             std::to_string(request.playerid()) + " is not among the targets listed");
        refuseRob(exchange, kTipNotNow);
        return;
    }
    PlayerSave& save = exchange.state.save;
    PlayerInfoMsg& info = *save.playerinfo;
    if (info.vigour() < kRobVigour) {
        note("robRequest: " + std::to_string(info.vigour()) + " vigour is short of " +
             std::to_string(kRobVigour));
        refuseRob(exchange, kTipNotNow);
        return;
    }
    battle->seed = exchange.state.nextBattleSeed++;
    try {
        fight(save, *battle);
    } catch (const BattleSetupError& error) {
        note("robRequest: the battle cannot be built: " + std::string(error.what()));
        refuseRob(exchange, kTipNotNow);
        return;
    }
    info.set_vigour(info.vigour() - kRobVigour);
    if (battle->player != 0) {
        info.set_avoidrobtime(0);
    }
    RobResultMsg outcome;
    outcome.set_result(battle->result);
    asynInfo push;
    const int chance =
        battle->keeper != 0 ? ch_keeperRobChance(offer->fragmentType).value_or(0) : ch_playerRobChance();
    if (battle->result == static_cast<int>(Enum_Result::Win) && takesFragment(chance)) {
        giveFragment(save, offer->fragmentType, push);
        outcome.set_fragmenttype(offer->fragmentType);
    }
    if (battle->fought) {
        const OtherPlayer& target = *findOtherPlayer(save, battle->player);
        BattleReportMsg report = playerReport(
            *battle->fought, {info.playerid(), info.name(), target.playerID, target.name}, nowSeconds());
        report.set_itemtype(offer->fragmentType);
        keepRobReport(save, std::move(report));
    }
    exchange.session.robOffer.reset();
    pushChanges(exchange, push);

    robResponse response;
    response.set_errorid(0);
    if (battle->keeper != 0) {
        response.set_keeperid(battle->keeper);
    } else {
        response.set_playerid(battle->player);
        fillLineup(*response.mutable_lineup(), battle->lineup);
    }
    response.set_randomseed(battle->seed);
    *response.mutable_resultinfo() = outcome;
    exchange.answer("robResponse", response);

    robCheckResponse check;
    check.set_errorid(0);
    check.set_result(outcome.result());
    if (outcome.has_fragmenttype()) {
        check.set_fragmenttype(outcome.fragmenttype());
    }
    exchange.push("robCheckResponse", check);
}

// VAR_BUY_VIGOUR_GAIN vigour for the purchase's price by the shared rules, within the VIP
// level's daily purchases; the count sets the next price.
void onBuyVigour(Exchange& exchange) {
    buyVigourRequest request;
    if (!exchange.decode(request)) {
        return;
    }
    buyVigourResponse response;
    PlayerSave& save = exchange.state.save;
    if (!save.playerinfo) {
        note("buyVigourRequest: the account has no role");
        response.set_errorid(kTipNotNow);
        exchange.answer("buyVigourResponse", response);
        return;
    }
    PlayerInfoMsg& info = *save.playerinfo;
    const int bought = info.buyvigourcount();
    const int cost = ch_getBuyVigourCost(bought);
    const int tip = bought >= ch_getBuyVigourMaxCount(info.vip()) ? kTipVigourLimit
                    : info.gem() < cost                           ? kTipGemsShort
                                                                  : 0;
    if (tip != 0) {
        response.set_errorid(tip);
        exchange.answer("buyVigourResponse", response);
        return;
    }
    info.set_gem(info.gem() - cost);
    info.set_vigour(info.vigour() + VAR_BUY_VIGOUR_GAIN);
    info.set_buyvigourcount(bought + 1);
    asynInfo push;
    pushChanges(exchange, push);
    response.set_errorid(0);
    exchange.answer("buyVigourResponse", response);
}

} // namespace

void addRobHandlers(HandlerTable& table) {
    table.emplace("robListRequest", Handler{true, onRobList});
    table.emplace("robRequest", Handler{true, onRob});
    table.emplace("buyVigourRequest", Handler{true, onBuyVigour});
}

} // namespace loopback
