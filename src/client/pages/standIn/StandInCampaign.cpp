#include "client/pages/standIn/StandInCampaign.h"

#include "client/pages/campaign/level/LevelPage.h"
#include "client/utils/Lookup.h"
#include "client/utils/TouchEvents.h"
#include "common/logic/define/Tags.h"
#include "platform/ui/Button.h"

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
                std::make_shared<clsLevelPage>(mapId)->show();
            });
        }
    }
}
