// The two prize wheels, by the rule sheets: inside its event window a wheel draws each turn by
// its weights, the turns or gems are taken, the prizes credited, and the record push goes
// before the answer that names the drawn slots.

#include "CH/ch_activity/Draw.h"
#include "CH/ch_activity/EventWindows.h"
#include "CH/ch_activity/Turntable.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Enums.h"
#include "platform/host/core/Clock.h"
#include "tools/gameServer/Handlers.h"
#include "tools/gameServer/PlayerRecord.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <activity.pb.h>

namespace loopback {

namespace {

// Tips of the client's table.
constexpr int kNoTurnsLeft = 22001;
constexpr int kNoGems = 100000;

// Both ends included, in whole seconds of the server's local time.
bool isOpen(const EventWindow& window) {
    return inWindow(window, std::floor(host::calendarTime()));
}

// Draws `turns` slots of the wheel and credits their prizes; the record push (with the caller's
// changes) goes first, then the answer naming the slots in order.
template <class Response>
void spin(Exchange& exchange, const std::string& name, const std::vector<WeightedLoot>& wheel, int turns) {
    Response response;
    std::vector<RewardMsg> prizes;
    for (int turn = 0; turn < turns; ++turn) {
        const std::optional<int> slot = drawWeightedPosition(wheel);
        if (!slot) {
            continue;
        }
        response.add_itemid(*slot);
        const LootTriple& loot = wheel[static_cast<std::size_t>(*slot - 1)].loot;
        prizes.push_back(reward(static_cast<int>(loot.type), loot.id, loot.count));
    }
    asynInfo push;
    creditRewards(exchange.state.save, prizes, push);
    pushChanges(exchange, push);
    response.set_errorid(0);
    exchange.answer(name, response);
}

// One free turn of the free wheel, of the wheel kind with a limited count.
void onTurntable(Exchange& exchange) {
    const std::string name = "turntableResponse";
    turntableRequest request;
    if (!exchange.decode(request)) {
        return;
    }
    if (!exchange.state.save.playerinfo) {
        refuse<turntableResponse>(exchange, name, kTipNotNow, "the account has no role");
        return;
    }
    if (request.turntype() != static_cast<int>(Enum_turnTableType::LimitCount)) {
        refuse<turntableResponse>(exchange, name, kTipNotNow,
                                  "a wheel kind " + std::to_string(request.turntype()) + " it does not have");
        return;
    }
    if (!isOpen(ch_getTruntableTime(0))) {
        refuse<turntableResponse>(exchange, name, kTipNotNow, "outside the wheel's window");
        return;
    }
    PlayerInfoMsg& info = *exchange.state.save.playerinfo;
    if (info.turntablecount() <= 0) {
        refuse<turntableResponse>(exchange, name, kNoTurnsLeft, "no turns left");
        return;
    }
    info.set_turntablecount(info.turntablecount() - 1);
    spin<turntableResponse>(exchange, name, ch_getTurntableAward(), 1);
}

// One turn or ten of the gem wheel: its free turns first, 68 gems for each other turn.
void onGemTurntable(Exchange& exchange) {
    const std::string name = "gemTurntableResponse";
    gemTurntableRequest request;
    if (!exchange.decode(request)) {
        return;
    }
    if (!exchange.state.save.playerinfo) {
        refuse<gemTurntableResponse>(exchange, name, kTipNotNow, "the account has no role");
        return;
    }
    if (!isOpen(ch_getGemTruntableTime(0))) {
        refuse<gemTurntableResponse>(exchange, name, kTipNotNow, "outside the wheel's window");
        return;
    }
    PlayerInfoMsg& info = *exchange.state.save.playerinfo;
    const int turns = request.istencount() ? kGemTurntableTenTurns : 1;
    const int paid = ch_getGemTurntablePaidTurns(turns, info.turntablegemcount());
    const int price = ch_getGemTurntableCost(turns, info.turntablegemcount());
    if (info.gem() < price) {
        refuse<gemTurntableResponse>(exchange, name, kNoGems, "too few gems");
        return;
    }
    info.set_gem(info.gem() - price);
    if (turns > paid) {
        info.set_turntablegemcount(info.turntablegemcount() - (turns - paid));
    }
    spin<gemTurntableResponse>(exchange, name, ch_getGemTurntableAward(), turns);
}

template <class Response>
std::function<void(Exchange&)> refusal(const char* name) {
    return [name](Exchange& exchange) {
        Response response;
        response.set_errorid(kTipNotNow);
        exchange.answer(name, response);
    };
}

} // namespace

void addTurntableHandlers(HandlerTable& table) {
    table.insert({"turntableRequest", {true, onTurntable, refusal<turntableResponse>("turntableResponse")}});
    table.insert({"gemTurntableRequest",
                  {true, onGemTurntable, refusal<gemTurntableResponse>("gemTurntableResponse")}});
}

} // namespace loopback
