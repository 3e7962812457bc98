#include "client/pages/rodeo/RodeoTabs.h"

#include "client/utils/Console.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "common/logic/define/Tags.h"

#include <map>

namespace {

std::map<int, RodeoTabPageMaker>& makers() {
    static std::map<int, RodeoTabPageMaker> registered;
    return registered;
}

} // namespace

const std::array<RodeoTab, 4>& rodeoTabs() {
    static const std::array<RodeoTab, 4> tabs{{
        {kActivityPVP, kTagActivityPvPPage, "clsPvpActivityPage", "Stand-in: the arena (clsPvpActivityPage)"},
        {kActivityLoot, kTagActivityLootPage, "clsLootActivityPage",
         "Stand-in: treasure robbing (clsLootActivityPage)"},
        {kActivityMine, kTagActivityMinePage, "clsMinePage", "Stand-in: the spirit-vein mine (clsMinePage)"},
        {kActivityMineRob, kTagActivityMineRobPage, "clsMineRobPage",
         "Stand-in: mine robbing (clsMineRobPage)"},
    }};
    return tabs;
}

const RodeoTab* rodeoTab(int kind) {
    if (kind < kActivityPVP || kind > kActivityMineRob) {
        return nullptr;
    }
    return &rodeoTabs()[static_cast<std::size_t>(kind - 1)];
}

bool registerRodeoTabPage(int kind, RodeoTabPageMaker make) {
    if (rodeoTab(kind) == nullptr || !make || !makers().emplace(kind, std::move(make)).second) {
        echoError("registerRodeoTabPage: tab " + std::to_string(kind) +
                  " is no tab, has a maker already or none was given");
        return false;
    }
    return true;
}

std::shared_ptr<clsBasePage> makeRodeoTabPage(int kind) {
    const RodeoTab* tab = rodeoTab(kind);
    if (tab == nullptr) {
        return nullptr;
    }
    const auto found = makers().find(kind);
    std::shared_ptr<clsBasePage> page =
        found != makers().end() ? found->second() : std::make_shared<clsRodeoStandInTabPage>(*tab);
    if (page) {
        page->setTag(tab->tag);
    }
    return page;
}

clsRodeoStandInTabPage::clsRodeoStandInTabPage(const RodeoTab& tab)
    : clsBasePage(kLayout, false), text_(tab.standInText) {
    setLabelText(ui_.get(), kTextPath, text_, false);
    addTouchEndEvent(*ui_, [](ui::Widget&) {});
}
