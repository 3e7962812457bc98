// Soul gathering by the rule sheet: a partner of the gathering list that the player has
// collected gives one of its three souls, the server's pick; the first gathering of the day is
// free, the later ones cost the sheet's gems, five in all. The record push goes before the
// answer.

#include "CH/ch_activity/GatherSour.h"
#include "common/logic/define/Constants.h"
#include "tools/gameServer/Handlers.h"
#include "tools/gameServer/PlayerRecord.h"

#include <algorithm>
#include <string>

#include <activity.pb.h>

namespace loopback {

namespace {

// Tips of the client's table: no gatherings left, the partner not collected, too few gems.
constexpr int kTipNoneLeft = 27000;
constexpr int kTipNotCollected = 27002;
constexpr int kTipGemsShort = 100000;

void refuse(Exchange& exchange, int tip, const std::string& why) {
    note("gatherSourRequest: " + why);
    gatherSourResponse response;
    response.set_errorid(tip);
    exchange.answer("gatherSourResponse", response);
}

void onGatherSour(Exchange& exchange) {
    gatherSourRequest request;
    if (!exchange.decode(request)) {
        return;
    }
    PlayerSave& save = exchange.state.save;
    if (!save.playerinfo) {
        refuse(exchange, kTipNotNow, "the account has no role");
        return;
    }
    PlayerInfoMsg& info = *save.playerinfo;
    const auto souls = ch_getGatherSourHeros().find(request.heroid());
    if (souls == ch_getGatherSourHeros().end()) {
        refuse(exchange, kTipNotNow, "partner " + std::to_string(request.heroid()) + " is not on the list");
        return;
    }
    if (std::ranges::count(info.herocollection(), request.heroid()) == 0) {
        refuse(exchange, kTipNotCollected,
               "partner " + std::to_string(request.heroid()) + " is not collected");
        return;
    }
    const int done = info.gathersourcount();
    if (done >= VAR_GATHERSOUR_MAX) {
        refuse(exchange, kTipNoneLeft, "no gathering left today");
        return;
    }
    const int price = done >= VAR_GATHERSOUR_FREE ? ch_getGatherSourCost(done) : 0;
    if (info.gem() < price) {
        refuse(exchange, kTipGemsShort, "too few gems");
        return;
    }
    info.set_gem(info.gem() - price);
    info.set_gathersourcount(done + 1);
    // The pick follows the server's own sequence, so a replayed session draws the same souls.
    const int soul = souls->second[static_cast<std::size_t>(exchange.state.nextBattleSeed++ % 3)];
    asynInfo push;
    giveItem(save, soul, 1, push);
    pushChanges(exchange, push);
    gatherSourResponse response;
    response.set_errorid(0);
    response.set_result(soul);
    exchange.answer("gatherSourResponse", response);
}

} // namespace

void addGatherSourHandlers(HandlerTable& table) {
    table.insert({"gatherSourRequest", {true, onGatherSour, [](Exchange& e) {
                                            refuse(e, kTipNotNow, "a bad request");
                                        }}});
}

} // namespace loopback
