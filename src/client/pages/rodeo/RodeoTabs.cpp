/*
 * Keeps a fixed table of tabs and a map of makers, both keyed by kind. Modules fill the map at
 * start-up, and the hub later asks it for a page, which leaves here with its tab's tag set.
 */
#include "client/pages/rodeo/RodeoTabs.h"

#include "client/utils/Console.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "common/logic/define/Tags.h"

#include <map>

namespace {

// A local static is built on first use, so a registration cannot come before the map exists.
std::map<int, RodeoTabPageMaker>& makers() {
    static std::map<int, RodeoTabPageMaker> registered;
    return registered;
}

} // namespace

const std::array<RodeoTab, 4>& rodeoTabs() {
    static const std::array<RodeoTab, 4> tabs{{
        {kActivityPVP, kTagActivityPvPPage, "clsPvpActivityPage"},
        {kActivityLoot, kTagActivityLootPage, "clsLootActivityPage"},
        {kActivityMine, kTagActivityMinePage, "clsMinePage"},
        {kActivityMineRob, kTagActivityMineRobPage, "clsMineRobPage"},
    }};
    return tabs;
}

const RodeoTab* rodeoTab(int kind) {
    if (kind < kActivityPVP || kind > kActivityMineRob) {
        return nullptr;
    }
    // Kind 1 is at index 0, so the table must stay in kind order without gaps.
    return &rodeoTabs()[static_cast<std::size_t>(kind - 1)];
}

bool registerRodeoTabPage(int kind, RodeoTabPageMaker make) {
    // The tests run left to right, so emplace sees only a valid kind with a maker; for a kind
    // already present it keeps the first one.
    if (rodeoTab(kind) == nullptr || !make || !makers().emplace(kind, std::move(make)).second) {
        echoError("registerRodeoTabPage: tab " + std::to_string(kind) +
                  " is no tab, has a maker already or none was given");
        return false;
    }
    return true;
}

std::shared_ptr<clsBasePage> makeRodeoTabPage(int kind) {
    const RodeoTab* tab = rodeoTab(kind);
    const auto found = makers().find(kind);
    if (tab == nullptr || found == makers().end()) {
        return nullptr;
    }
    std::shared_ptr<clsBasePage> page = found->second();
    if (page) {
        page->setTag(tab->tag);
    }
    return page;
}
