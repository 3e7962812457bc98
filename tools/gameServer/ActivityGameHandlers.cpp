// The activity hall's free stamina, catch-the-treasure games and daily roulette, by the rule
// sheets: each request is checked against the save, its price or flag taken, and the record push
// with the effects goes before the answer.

#include "CH/ch_activity/CrazyDrop.h"
#include "CH/ch_activity/FreeStamina.h"
#include "CH/ch_activity/RoundReward.h"
#include "CH/services/RuleServices.h"
#include "common/logic/define/Constants.h"
#include "platform/host/core/Clock.h"
#include "tools/gameServer/Handlers.h"
#include "tools/gameServer/PlayerRecord.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <activity.pb.h>

namespace loopback {

namespace {

// Tips of the client's table.
constexpr int kNoGems = 100000;
constexpr int kClaimedAlready = 40000;
constexpr int kNoGamesLeft = 22001;
constexpr int kCoolingDown = 22003;

// The wait after a free game before the next free one; the length is the server's own.
constexpr std::int64_t kFreeGameCooldown = 3600;
constexpr int kRoundRewardSlots = 8;

bool hasRole(const Exchange& exchange) {
    if (!exchange.state.save.playerinfo) {
        note(exchange.request.name + ": the account has no role");
        return false;
    }
    return true;
}

// The player's scalars (and what `push` holds already), then the answer.
void pushThenAnswer(Exchange& exchange, asynInfo& push, std::string_view name,
                    const google::protobuf::Message& answer) {
    pushChanges(exchange, push);
    exchange.answer(name, answer);
}

// The meal whose window holds the server's local hour, claimed once a day.
void onFreeStamina(Exchange& exchange) {
    getFreeStamina request;
    if (!exchange.decode(request) || !hasRole(exchange)) {
        return;
    }
    PlayerInfoMsg& info = *exchange.state.save.playerinfo;
    const int meal = ch_getFreeStaminaMeal(host::localTime(static_cast<double>(nowSeconds())).tm_hour);
    if (meal == 0) {
        refuse<getFreeStaminaResponse>(exchange, "getFreeStaminaResponse", kTipNotNow,
                                       "outside the meal windows");
        return;
    }
    using Flag = bool (PlayerInfoMsg::*)() const;
    using SetFlag = void (PlayerInfoMsg::*)(bool);
    constexpr std::array<Flag, 3> kClaimed = {&PlayerInfoMsg::freestamina1, &PlayerInfoMsg::freestamina2,
                                              &PlayerInfoMsg::freestamina3};
    constexpr std::array<SetFlag, 3> kClaim = {
        &PlayerInfoMsg::set_freestamina1, &PlayerInfoMsg::set_freestamina2, &PlayerInfoMsg::set_freestamina3};
    const auto index = static_cast<std::size_t>(meal - 1);
    if ((info.*kClaimed[index])()) {
        refuse<getFreeStaminaResponse>(exchange, "getFreeStaminaResponse", kClaimedAlready,
                                       "meal " + std::to_string(meal) + " is claimed");
        return;
    }
    (info.*kClaim[index])(true);
    info.set_stamina(info.stamina() + ch_getFreeStaminaValue());
    asynInfo push;
    getFreeStaminaResponse response;
    response.set_errorid(0);
    pushThenAnswer(exchange, push, "getFreeStaminaResponse", response);
}

// A free game while one is left and the cool-down is over (which starts it again); else a game
// bought with gems while the VIP level allows one. The session keeps the game's make-up to hold
// the report against it.
void onCrazyDrop(Exchange& exchange) {
    crazyDropRequest request;
    if (!exchange.decode(request) || !hasRole(exchange)) {
        return;
    }
    PlayerInfoMsg& info = *exchange.state.save.playerinfo;
    const std::int64_t now = nowSeconds();
    const bool freeLeft = info.crazydropcount() < VAR_CRAZYDROP_TIMES;
    if (freeLeft && info.crazydropcd() <= now) {
        info.set_crazydropcount(info.crazydropcount() + 1);
        info.set_crazydropcd(now + kFreeGameCooldown);
    } else if (info.crazydropgemcount() < ch_crazyDropVipExtraBuyTimes(info.vip())) {
        const int price = ch_crazyDropExtraBuyCost(info.crazydropgemcount());
        if (info.gem() < price) {
            refuse<crazyDropResponse>(exchange, "crazyDropResponse", kNoGems, "too few gems");
            return;
        }
        info.set_gem(info.gem() - price);
        info.set_crazydropgemcount(info.crazydropgemcount() + 1);
    } else {
        refuse<crazyDropResponse>(exchange, "crazyDropResponse", freeLeft ? kCoolingDown : kNoGamesLeft,
                                  freeLeft ? "the cool-down runs" : "no game left today");
        return;
    }
    const CrazyDropNums nums = ch_randomCrazyDropNums();
    exchange.session.crazyDrop = CrazyDropGame{nums.gemNum, nums.goldNum, nums.shitNum, nums.boxNum};
    crazyDropResponse response;
    response.set_errorid(0);
    response.set_gemnum(nums.gemNum);
    response.set_goldnum(nums.goldNum);
    response.set_shitnum(nums.shitNum);
    response.set_boxnum(nums.boxNum);
    asynInfo push;
    pushThenAnswer(exchange, push, "crazyDropResponse", response);
}

bool withinGame(int caught, int thrown) {
    return caught >= 0 && caught <= thrown;
}

// The catch of the session's game, each kind no more than the game held: a gem each, silver
// each, a chest's draw each, all times the festival multiplier. The game is then over.
void onCrazyDropReward(Exchange& exchange) {
    crazyDropRewardRequest request;
    if (!exchange.decode(request) || !hasRole(exchange)) {
        return;
    }
    const std::optional<CrazyDropGame> game = exchange.session.crazyDrop;
    if (!game) {
        refuse<crazyDropRewardResponse>(exchange, "crazyDropRewardResponse", kTipNotNow,
                                        "no game was started");
        return;
    }
    if (!withinGame(request.gemnum(), game->gems) || !withinGame(request.goldnum(), game->gold) ||
        !withinGame(request.shitnum(), game->bombs) || !withinGame(request.boxnum(), game->chests)) {
        refuse<crazyDropRewardResponse>(exchange, "crazyDropRewardResponse", kTipNotNow,
                                        "a caught count outside the game's");
        return;
    }
    exchange.session.crazyDrop.reset();
    const int times = ch_getCrazyDropRewardTimes();
    crazyDropRewardResponse response;
    response.set_errorid(0);
    response.set_times(times);
    std::int64_t gem = 0;
    std::int64_t gold = 0;
    const auto gather = [&](Enum_CrazyDropItem kind, int caught) {
        for (int i = 0; i < caught; ++i) {
            const std::optional<RewardRecord> prize = ch_randomCrazyDropReward(kind);
            if (!prize) {
                continue;
            }
            if (kind != Enum_CrazyDropItem::Box && prize->type == Enum_LootType::Gem) {
                gem += prize->count;
            } else if (kind != Enum_CrazyDropItem::Box && prize->type == Enum_LootType::Gold) {
                gold += prize->count;
            } else {
                *response.add_items() = reward(static_cast<int>(prize->type), prize->value, prize->count);
            }
        }
    };
    gather(Enum_CrazyDropItem::Gem, request.gemnum());
    gather(Enum_CrazyDropItem::Gold, request.goldnum());
    gather(Enum_CrazyDropItem::Shit, request.shitnum());
    gather(Enum_CrazyDropItem::Box, request.boxnum());
    response.set_gem(static_cast<int>(gem));
    response.set_gold(static_cast<int>(gold));
    std::vector<RewardMsg> credited;
    credited.push_back(reward(static_cast<int>(Enum_LootType::Gem), 0, gem * times));
    credited.push_back(reward(static_cast<int>(Enum_LootType::Gold), 0, gold * times));
    for (const RewardMsg& item : response.items()) {
        credited.push_back(reward(item.type(), item.value(), item.count() * times));
    }
    asynInfo push;
    creditRewards(exchange.state.save, credited, push);
    pushThenAnswer(exchange, push, "crazyDropRewardResponse", response);
}

// Today's spin lands on a slot still on the board, which leaves it; its prize is credited.
void onRoundReward(Exchange& exchange) {
    roundRewardRequest request;
    if (!exchange.decode(request) || !hasRole(exchange)) {
        return;
    }
    PlayerInfoMsg& info = *exchange.state.save.playerinfo;
    if (info.roundreward()) {
        refuse<roundRewardResponse>(exchange, "roundRewardResponse", kClaimedAlready,
                                    "today's spin is taken");
        return;
    }
    std::vector<int> onBoard;
    for (int slot = 1; slot <= kRoundRewardSlots; ++slot) {
        if ((info.roundrewardflag() & (1 << (slot - 1))) != 0) {
            onBoard.push_back(slot);
        }
    }
    if (onBoard.empty()) {
        refuse<roundRewardResponse>(exchange, "roundRewardResponse", kTipNotNow, "the board is empty");
        return;
    }
    const int slot = onBoard[static_cast<std::size_t>(ruleRandom(1, static_cast<int>(onBoard.size())) - 1)];
    info.set_roundreward(true);
    info.set_roundrewardflag(info.roundrewardflag() & ~(1 << (slot - 1)));
    const RewardRecord prize = ch_getRoundRewards()[static_cast<std::size_t>(slot - 1)];
    asynInfo push;
    creditRewards(exchange.state.save, {reward(static_cast<int>(prize.type), prize.value, prize.count)},
                  push);
    roundRewardResponse response;
    response.set_errorid(0);
    response.set_index(slot);
    pushThenAnswer(exchange, push, "roundRewardResponse", response);
}

} // namespace

void addActivityGameHandlers(HandlerTable& table) {
    table.insert({"getFreeStamina", {true, onFreeStamina}});
    table.insert({"crazyDropRequest", {true, onCrazyDrop}});
    table.insert({"crazyDropRewardRequest", {true, onCrazyDropReward}});
    table.insert({"roundRewardRequest", {true, onRoundReward}});
}

} // namespace loopback
