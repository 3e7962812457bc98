#pragma once

// The competitive hub's four tabs: their kinds (the hub's argument), the tags their pages carry
// under the hub's layout root, and the registry through which each tab page's module hands the
// hub its maker. A tab page joins the hub with one registerRodeoTabPage call in its module's
// start-up registration; a tab whose page is not built yet shows a stand-in naming its class.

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
    const char* standInText = "";
};

// The four tabs in kind order.
const std::array<RodeoTab, 4>& rodeoTabs();
// The tab of a kind; nullptr outside 1 to 4.
const RodeoTab* rodeoTab(int kind);

using RodeoTabPageMaker = std::function<std::shared_ptr<clsBasePage>()>;

// Hands the hub the maker of a tab's page; false (with a console line) for a second maker or
// a kind outside the tabs.
bool registerRodeoTabPage(int kind, RodeoTabPageMaker make);
// The registered page of the tab, or its stand-in; it carries the tab's tag. nullptr for a kind
// outside the tabs.
std::shared_ptr<clsBasePage> makeRodeoTabPage(int kind);

// A tab whose page is not built yet: one line naming the class that will come; its root takes
// taps, so a tutorial stage waiting on the page goes on.
class clsRodeoStandInTabPage : public clsBasePage {
public:
    static constexpr const char* kLayout = "res/UI/ui_standInTab.json";
    static constexpr const char* kTextPath = "lbt_standIn";

    explicit clsRodeoStandInTabPage(const RodeoTab& tab);

    const std::string& text() const { return text_; }

private:
    std::string text_;
};
