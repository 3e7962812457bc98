#pragma once

// The competitive hub's four tabs: their kinds (the hub's argument), the tags their pages carry
// under the hub's layout root, and the registry through which each tab page's module hands the
// hub its maker. A tab page joins the hub with one registerRodeoTabPage call in its module's
// start-up registration; a tab without one shows nothing.

#include "client/pages/BasePage.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

inline constexpr int kActivityPVP = 1;
inline constexpr int kActivityLoot = 2;
inline constexpr int kActivityMine = 3;
inline constexpr int kActivityMineRob = 4;

struct RodeoTab {
    int kind = 0;
    int tag = 0;
    const char* pageClass = "";
};

// The four tabs in kind order.
const std::array<RodeoTab, 4>& rodeoTabs();
// The tab of a kind; nullptr outside 1 to 4.
const RodeoTab* rodeoTab(int kind);

using RodeoTabPageMaker = std::function<std::shared_ptr<clsBasePage>()>;

// Hands the hub the maker of a tab's page; false (with a console line) for a second maker or
// a kind outside the tabs.
bool registerRodeoTabPage(int kind, RodeoTabPageMaker make);
// The registered page of the tab, carrying the tab's tag; nullptr for a kind outside the tabs
// or a tab without a maker.
std::shared_ptr<clsBasePage> makeRodeoTabPage(int kind);
