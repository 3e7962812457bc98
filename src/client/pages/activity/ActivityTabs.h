#pragma once

// The activity hall's eleven tabs: their ids, gates, tags and the sub-page classes behind
// them, and the registry through which each sub-page's module hands the hall its maker. A
// sub-page joins the hall with one registerActivitySubPage call in its module's start-up
// registration; a tab without a maker makes nothing and logs it.

#include "CH/ch_common/FunctionGate.h"
#include "client/pages/activity/ActivitySubPage.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// The sub-page ids, the argument of clsActivityPage; id N is tab N ("btn_huodong%02d").
enum class ActivitySubPage : int {
    FreeStamina = 1,
    CrazyDrop,
    RoundReward,
    Cornucopia,
    Bank,
    WeaponMake,
    DanMake,
    GatherSour,
    ExpelPiXiu,
    GainTreasureExp,
    GainExpDan,
};

inline constexpr int kActivityTabCount = 11;

// The game's weekday (Monday 1 to Sunday 7) of a calendar weekday (1 Sunday to 7 Saturday):
// weekDay[calendar - 1].
inline constexpr std::array<int, 7> weekDay{7, 1, 2, 3, 4, 5, 6};

struct ActivityTab {
    ActivitySubPage id{};
    // The feature gate of the tab's button; none: always open.
    std::optional<Enum_Function> gate;
    int tag = 0;
    const char* pageClass = "";
};

// The eleven tabs in id order.
const std::array<ActivityTab, kActivityTabCount>& activityTabs();
// The tab of a whole number; nullptr outside 1 to 11.
const ActivityTab* activityTab(int id);
// "btn_huodong01" ... "btn_huodong11".
std::string activityTabButton(ActivitySubPage id);

using ActivitySubPageMaker = std::function<std::shared_ptr<clsActivitySubPage>()>;

// Hands the hall the maker of a tab's sub-page; false (with a console line) for a second maker.
bool registerActivitySubPage(ActivitySubPage id, ActivitySubPageMaker make);
// The registered sub-page of the tab, carrying the tab's tag; nullptr (with a console line) when
// its module registered none.
std::shared_ptr<clsActivitySubPage> makeActivitySubPage(ActivitySubPage id);
