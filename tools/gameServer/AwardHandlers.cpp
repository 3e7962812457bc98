// The sign-in, festival and limited-time claims: each is checked against the save, counted, and
// its rewards credited; the record push with the effects goes before the answer.

#include "CH/ch_activity/EventWindows.h"
#include "CH/ch_activity/LoginAward.h"
#include "CH/ch_activity/NewYear.h"
#include "CH/ch_recharge/RechargeActivity.h"
#include "common/logic/define/Constants.h"
#include "platform/host/core/Clock.h"
#include "tools/gameServer/Handlers.h"
#include "tools/gameServer/PlayerRecord.h"

#include <algorithm>

#include <other.pb.h>

namespace loopback {

namespace {

// "该奖励已经领取过了": today's day is taken, the series is over, or the tier is claimed
// already or not reached.
constexpr int kNothingToClaim = 40000;
constexpr int kWindowEnded = 60013;
constexpr int kWindowNotStarted = 60015;

// The player's scalars after the claim (with the claimed tiers), then the answer.
template <class Response>
void pushThenAnswer(Exchange& exchange, asynInfo& push, std::string_view answer) {
    pushChanges(exchange, push);
    Response response;
    response.set_errorid(0);
    exchange.answer(answer, response);
}

// Claims need a role; without one nothing is answered.
bool hasRole(const Exchange& exchange) {
    if (!exchange.state.save.playerinfo) {
        note(exchange.request.name + ": the account has no role");
        return false;
    }
    return true;
}

void onLoginAward(Exchange& exchange) {
    if (!hasRole(exchange)) {
        return;
    }
    PlayerInfoMsg& info = *exchange.state.save.playerinfo;
    const std::optional<LootList> award = ch_getLoginAward(info.loginawardcount() + 1);
    if (info.isgetloginrewardtoday() || !award) {
        refuse<loginAwardResponse>(exchange, "loginAwardResponse", kNothingToClaim, "nothing to claim today");
        return;
    }
    info.set_loginawardcount(info.loginawardcount() + 1);
    info.set_isgetloginrewardtoday(true);
    asynInfo push;
    creditLoot(exchange.state.save, *award, push);
    pushThenAnswer<loginAwardResponse>(exchange, push, "loginAwardResponse");
}

void onNewYearAward(Exchange& exchange) {
    if (!hasRole(exchange)) {
        return;
    }
    PlayerInfoMsg& info = *exchange.state.save.playerinfo;
    const EventWindow window = ch_getNewyearTime(0);
    const double now = host::calendarTime();
    // A date that cannot be read counts as 0: such a window is over and never ahead.
    if (now > localSeconds(window.end).value_or(0)) {
        refuse<newYearAwardResponse>(exchange, "newYearAwardResponse", kWindowEnded, "the festival is over");
        return;
    }
    if (now < localSeconds(window.start).value_or(0)) {
        refuse<newYearAwardResponse>(exchange, "newYearAwardResponse", kWindowNotStarted,
                                     "the festival is ahead");
        return;
    }
    const std::optional<LootList> award = ch_getNewyearAward(info.newyearawardcount() + 1);
    if (info.isgetnewyearrewardtoday() || !award) {
        refuse<newYearAwardResponse>(exchange, "newYearAwardResponse", kNothingToClaim,
                                     "nothing to claim today");
        return;
    }
    info.set_newyearawardcount(info.newyearawardcount() + 1);
    info.set_isgetnewyearrewardtoday(true);
    asynInfo push;
    creditLoot(exchange.state.save, *award, push);
    pushThenAnswer<newYearAwardResponse>(exchange, push, "newYearAwardResponse");
}

void onRechargeLimitTime(Exchange& exchange) {
    rechargeLimitTimeRequest request;
    if (!exchange.decode(request) || !hasRole(exchange)) {
        return;
    }
    PlayerSave& save = exchange.state.save;
    const std::optional<RechargeTier> tier = ch_getRechargeActivityAward(request.id(), request.serverid());
    const bool claimed = std::ranges::any_of(save.rechargeExchanges, [&](const RechargeExchangeMsg& record) {
        return record.id() == request.id() && record.exchange();
    });
    if (!tier || claimed || save.playerinfo->currentrechargeaccumulate() < tier->accumulate) {
        refuse<rechargeLimitTimeResponse>(exchange, "rechargeLimitTimeResponse", kNothingToClaim,
                                          "tier " + std::to_string(request.id()) + " cannot be claimed");
        return;
    }
    RechargeExchangeMsg record;
    record.set_id(tier->id);
    record.set_exchange(true);
    save.rechargeExchanges.push_back(record);
    asynInfo push;
    creditLoot(save, tier->award, push);
    pushThenAnswer<rechargeLimitTimeResponse>(exchange, push, "rechargeLimitTimeResponse");
}

} // namespace

void addAwardHandlers(HandlerTable& table) {
    table.insert({
        {"loginAwardRequest", {true, onLoginAward}},
        {"newYearAwardRequest", {true, onNewYearAward}},
        {"rechargeLimitTimeRequest", {true, onRechargeLimitTime}},
    });
}

} // namespace loopback
