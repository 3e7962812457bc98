// The cornucopia, by the shared rules: the investment of the next use's tier (its VIP level and
// gem price checked), the gems the server draws back, eight uses to an event. The loopback
// server runs the event in rounds of a week: a save without one, or whose last one ended a
// week ago, starts a new round at its next record push, so the hall's tab and the tutorial that
// leads to it find an event running.

#include "CH/ch_activity/Cornucopia.h"
#include "common/logic/define/Constants.h"
#include "tools/gameServer/FeatureGate.h"
#include "tools/gameServer/Handlers.h"
#include "tools/gameServer/PlayerRecord.h"

#include <cstdint>
#include <optional>
#include <string>

#include <activity.pb.h>

namespace loopback {

namespace {

constexpr std::int64_t kEventSeconds = 7 * 24 * 3600;
constexpr int kTipVipLow = 1001;
constexpr int kTipGemShort = 100000;

// The tip that refuses the investment, 0 when it may go ahead.
int refusal(const PlayerSave& save) {
    if (!save.playerinfo) {
        note("cornucopiaRequest: the account has no role");
        return kTipNotNow;
    }
    const PlayerInfoMsg& info = *save.playerinfo;
    if (const int tip = featureGateTip(save, Enum_Function::Cornucopia)) {
        return tip;
    }
    const std::optional<CornucopiaUse> tier = ch_getCornucopiaCost(info.cornucopiacount());
    if (info.cornucopiacd() <= nowSeconds() || !tier) {
        note("cornucopiaRequest: the event is over or its eight uses are made");
        return kTipNotNow;
    }
    if (info.vip() < tier->vipNeeded) {
        return kTipVipLow;
    }
    return info.gem() < tier->gemCost ? kTipGemShort : 0;
}

void onCornucopia(Exchange& exchange) {
    cornucopiaRequest request;
    if (!exchange.decode(request)) {
        return;
    }
    cornucopiaResponse response;
    const int tip = refusal(exchange.state.save);
    response.set_errorid(tip);
    if (tip == 0) {
        PlayerInfoMsg& info = *exchange.state.save.playerinfo;
        const int cost = ch_getCornucopiaCost(info.cornucopiacount())->gemCost;
        const int won = ch_getCornucopiaFinalGem(cost);
        info.set_gem(info.gem() - cost + won);
        info.set_cornucopiacount(info.cornucopiacount() + 1);
        response.set_result(won);
        asynInfo push;
        pushChanges(exchange, push);
    }
    exchange.answer("cornucopiaResponse", response);
}

} // namespace

void updateCornucopia(PlayerSave& save, std::int64_t time) {
    if (!save.playerinfo) {
        return;
    }
    PlayerInfoMsg& info = *save.playerinfo;
    if (!info.has_cornucopiacd() || info.cornucopiacd() + kEventSeconds <= time) {
        info.set_cornucopiacount(0);
        info.set_cornucopiacd(time + kEventSeconds);
    }
}

void addCornucopiaHandlers(HandlerTable& table) {
    table.insert({"cornucopiaRequest", {true, onCornucopia, [](Exchange& exchange) {
                                            cornucopiaResponse response;
                                            response.set_errorid(kTipNotNow);
                                            exchange.answer("cornucopiaResponse", response);
                                        }}});
}

} // namespace loopback
