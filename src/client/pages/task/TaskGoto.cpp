// Where a task's go-to button leads: by condition kind for the daily tasks, by subCategory for
// the experience tasks.

#include "client/pages/PageManager.h"
#include "client/pages/task/TaskPage.h"
#include "client/user/BagLimits.h"
#include "client/user/ClientUser.h"
#include "client/user/FunctionGate.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/define/Tags.h"

#include <functional>
#include <optional>
#include <type_traits>
#include <variant>

namespace {

constexpr int kNoTreasureFragmentsTip = 20801;

// One destination with its conditions, tested by gotoAimView in the order refused, gate, page. An
// empty refused or gate means there is nothing to check.
struct GotoTarget {
    // A refusal that has shown its own tip or offer.
    std::function<bool()> refused;
    std::optional<Enum_Function> gate;
    // A feature page (opened on the tab the id names) or a page by tag.
    std::variant<FunctionPage, int> page;
    // The VIP and settings pages open over the task page, which stays.
    bool keepsTaskPage = false;
};

// True means refused: without treasure fragments the tip is shown here and the page is not opened.
bool noTreasureFragments() {
    if (!g_User.treasuredChipsArray.empty()) {
        return false;
    }
    showTips(kNoTreasureFragmentsTip);
    return true;
}

// The targets from here to kVipPage are shared by the daily and the experience table, so a change
// to one affects both kinds of task.
const GotoTarget kNormalMap{{}, std::nullopt, FunctionPage::NormalMap};
const GotoTarget kEliteMap{{}, Enum_Function::Elite, FunctionPage::EliteMap};
// isHeroFull serves as the refusal: when it answers true, recruiting is not opened.
const GotoTarget kRecruit{isHeroFull, Enum_Function::recruit, FunctionPage::Recruit};
const GotoTarget kVipPage{{}, std::nullopt, kTagRechargePage, true};

// The kind is the first number of a daily row's condition. A kind without a case has no target, so
// its button opens nothing and the task page stays.
std::optional<GotoTarget> dailyTarget(int kind) {
    switch (kind) {
    case 1:
        return kNormalMap;
    case 2:
        return kEliteMap;
    case 3:
        return GotoTarget{noTreasureFragments, Enum_Function::Loot, FunctionPage::Loot};
    case 4:
        return GotoTarget{{}, Enum_Function::PVP, FunctionPage::PVP};
    case 5:
        return GotoTarget{{}, Enum_Function::Bank, FunctionPage::Rank}; // the activity hall's bank tab
    case 6:
        return kRecruit;
    case 7:
        return GotoTarget{{}, Enum_Function::Refine, FunctionPage::HeroRefine};
    case 8:
        return GotoTarget{{}, Enum_Function::EquipmentIntensify, FunctionPage::EquipmentIntensify};
    // The same 9 marks the month-card task in TaskList.cpp (kMonthCardKind); the two have to
    // change together.
    case 9:
        return kVipPage;
    case 10:
        return GotoTarget{{}, Enum_Function::ExpelPiXiu, FunctionPage::ExpelPiXiu};
    case 11:
        return GotoTarget{{}, Enum_Function::GainTreasureExp, FunctionPage::GainTreasureExp};
    case 12:
        return GotoTarget{{}, Enum_Function::GainExpDan, FunctionPage::GainExpDan};
    default:
        return std::nullopt;
    }
}

// These numbers are subCategories and unrelated to the daily kinds: 5 leads to the recharge page
// here but to the bank tab there.
std::optional<GotoTarget> experienceTarget(int subCategory) {
    switch (subCategory) {
    case 1:
    case 3:
        return kNormalMap;
    case 2:
        return kEliteMap;
    case 4:
        return GotoTarget{{}, Enum_Function::Evolve, FunctionPage::HeroEvolve};
    case 5:
        return kVipPage;
    case 6:
        return GotoTarget{{}, std::nullopt, kTagSettingPage, true};
    case 7:
        return kRecruit;
    default:
        return std::nullopt;
    }
}

// Daily rows are resolved by condition[0], which is read only after the empty check, and normal
// rows by subCategory. A row of another category has no target.
std::optional<GotoTarget> targetOf(const TaskRow& task) {
    if (task.category == VAR_Task_Category_Daily) {
        return task.condition.empty() ? std::nullopt : dailyTarget(task.condition[0]);
    }
    if (task.category == VAR_Task_Category_Noraml) {
        return experienceTarget(task.subCategory);
    }
    return std::nullopt;
}

} // namespace

// True only if a page was opened and the task page should make way for it; the caller then
// destroys the task page. False covers a missing target, a refusal, a closed gate, a page that
// could not be made, and the targets that open over the task page.
bool clsTaskPage::gotoAimView(const TaskRow& task) {
    const std::optional<GotoTarget> target = targetOf(task);
    // The checks stop at the first that fails, so a refusal with its own tip does not go on to the
    // gate check, and no page is created for a target that cannot be opened.
    if (!target || (target->refused && target->refused()) ||
        (target->gate && !checkFunctionOpenned(*target->gate))) {
        return false;
    }
    const clsPageManager& pages = GetPageManager();
    // The id's type picks the factory: a FunctionPage goes to createFunctionPage, a plain int is a
    // page tag. Both branches must return the same type, as std::visit requires.
    const PagePtr page = std::visit(
        [&pages](const auto& key) {
            if constexpr (std::is_same_v<std::decay_t<decltype(key)>, FunctionPage>) {
                return pages.createFunctionPage(key);
            } else {
                return pages.createTagPage(key);
            }
        },
        target->page);
    if (!page) {
        return false;
    }
    page->show();
    return !target->keepsTaskPage;
}
