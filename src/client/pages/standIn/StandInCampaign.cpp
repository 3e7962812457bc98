/*
 * Turns a tap on the chapter page's challenge button into a battle request. The constructor keeps
 * the map id and binds the button; challenge() looks the map up in g_checkpoints at each tap and
 * sends the id of its first checkpoint.
 */
#include "client/pages/standIn/StandInCampaign.h"

#include "client/SendMsg.h"
#include "client/utils/Lookup.h"
#include "client/utils/TouchEvents.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Tags.h"
#include "platform/ui/Button.h"

#include <battle.pb.h>

namespace {

const StandInScreen& screenOf(int tag) {
    return *standInScreen(tag);
}

} // namespace

clsStandInLevelPage::clsStandInLevelPage(int mapId)
    : clsStandInScreen(screenOf(kTagLevelPage)), mapId_(mapId) {
    if (auto* button =
            getwidget<ui::Button>(ui_.get(), {"pnl_xinxi", "pnl_yidong", "pnl_jieshao", "btn_chuangguan"})) {
        addButtonEvent(*button, [this](ui::Widget&) { challenge(); });
    }
}

void clsStandInLevelPage::challenge() const {
    const auto found = g_checkpoints.find(mapId_);
    // A map that is unknown or has no checkpoints sends nothing, which also keeps front() off an
    // empty list.
    if (found == g_checkpoints.end() || found->second.empty()) {
        return;
    }
    battleRequest request;
    request.set_checkpoint(found->second.front()->id);
    sendMsg("battleRequest", request, "battleResponse");
}
