#include "client/pages/standIn/StandInCampaign.h"

#include "client/SendMsg.h"
#include "client/utils/Lookup.h"
#include "client/utils/TouchEvents.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Tags.h"
#include "platform/ui/Button.h"

#include <battle.pb.h>

namespace {

struct ChapterButton {
    WidgetPath path;
    int mapId;
};

const ChapterButton kChapterButtons[] = {
    {{"slv_worldmap", "img_map", "btn_map1"}, 1},
    {{"slv_worldmap", "img_map", "btn_map2"}, 2},
    {{"slv_worldmap", "img_map_hard", "btn_map1"}, 101},
};

const StandInScreen& screenOf(int tag) {
    return *standInScreen(tag);
}

} // namespace

clsStandInMapPage::clsStandInMapPage() : clsStandInScreen(screenOf(kTagMapPage)) {
    for (const ChapterButton& chapter : kChapterButtons) {
        if (auto* button = getwidget<ui::Button>(ui_.get(), chapter.path)) {
            addButtonEvent(*button, [mapId = chapter.mapId](ui::Widget&) {
                std::make_shared<clsStandInLevelPage>(mapId)->show();
            });
        }
    }
}

clsStandInLevelPage::clsStandInLevelPage(int mapId)
    : clsStandInScreen(screenOf(kTagLevelPage)), mapId_(mapId) {
    if (auto* button =
            getwidget<ui::Button>(ui_.get(), {"pnl_xinxi", "pnl_yidong", "pnl_jieshao", "btn_chuangguan"})) {
        addButtonEvent(*button, [this](ui::Widget&) { challenge(); });
    }
}

void clsStandInLevelPage::challenge() const {
    const auto found = g_checkpoints.find(mapId_);
    if (found == g_checkpoints.end() || found->second.empty()) {
        return;
    }
    battleRequest request;
    request.set_checkpoint(found->second.front()->id);
    sendMsg("battleRequest", request, "battleResponse");
}
