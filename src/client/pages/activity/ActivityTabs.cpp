#include "client/pages/activity/ActivityTabs.h"

#include "client/utils/Console.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "common/logic/define/Tags.h"

#include <cstdio>
#include <map>

namespace {

std::map<ActivitySubPage, ActivitySubPageMaker>& makers() {
    static std::map<ActivitySubPage, ActivitySubPageMaker> registered;
    return registered;
}

} // namespace

const std::array<ActivityTab, kActivityTabCount>& activityTabs() {
    using enum ActivitySubPage;
    static const std::array<ActivityTab, kActivityTabCount> tabs{{
        {FreeStamina, std::nullopt, kTagActivityFreeStaminaPage, "clsFreeStaminaSubPage",
         "Stand-in: free stamina (clsFreeStaminaSubPage)"},
        {CrazyDrop, Enum_Function::CrazyDrop, kTagActivityCrazyDropPage, "clsCrazyDropSubPage",
         "Stand-in: catch the treasure (clsCrazyDropSubPage)"},
        {RoundReward, Enum_Function::RoundReward, kTagActivityRoundRewardPage, "clsRoundRewardSubPage",
         "Stand-in: the roulette (clsRoundRewardSubPage)"},
        {Cornucopia, Enum_Function::Cornucopia, kTagActivityCornucopiaPage, "clsCornucopiaSubPage",
         "Stand-in: the cornucopia (clsCornucopiaSubPage)"},
        {Bank, Enum_Function::Bank, kTagActivityBankPage, "clsBankSubPage",
         "Stand-in: the bank (clsBankSubPage)"},
        {WeaponMake, Enum_Function::WeaponMake, kTagActivityWeaponMakePage, "clsWeaponMakeSubPage",
         "Stand-in: the weapon forge (clsWeaponMakeSubPage)"},
        {DanMake, Enum_Function::DanMake, kTagActivityDanPage, "clsDanMakeSubPage",
         "Stand-in: the pill furnace (clsDanMakeSubPage)"},
        {GatherSour, Enum_Function::GatherSour, kTagActivityGatherSourPage, "clsGatherSourSubPage",
         "Stand-in: soul gathering (clsGatherSourSubPage)"},
        {ExpelPiXiu, Enum_Function::ExpelPiXiu, kTagActivityExpelPiXiuPage, "clsExpelPiXiuSubPage",
         "Stand-in: the expel battles (clsExpelPiXiuSubPage)"},
        {GainTreasureExp, Enum_Function::GainTreasureExp, kTagActivityGainTreasureExpPage,
         "clsGainTreasureExpSubPage", "Stand-in: the treasure-exp trial (clsGainTreasureExpSubPage)"},
        {GainExpDan, Enum_Function::GainExpDan, kTagActivityGainExpDanPage, "clsGainExpDanSubPage",
         "Stand-in: the exp-pill trial (clsGainExpDanSubPage)"},
    }};
    return tabs;
}

const ActivityTab* activityTab(int id) {
    if (id < 1 || id > kActivityTabCount) {
        return nullptr;
    }
    return &activityTabs()[static_cast<std::size_t>(id - 1)];
}

std::string activityTabButton(ActivitySubPage id) {
    char name[16];
    std::snprintf(name, sizeof name, "btn_huodong%02d", static_cast<int>(id));
    return name;
}

bool registerActivitySubPage(ActivitySubPage id, ActivitySubPageMaker make) {
    if (!make || !makers().emplace(id, std::move(make)).second) {
        echoError("registerActivitySubPage: sub-page " + std::to_string(static_cast<int>(id)) +
                  " has a maker already or none was given");
        return false;
    }
    return true;
}

std::shared_ptr<clsActivitySubPage> makeActivitySubPage(ActivitySubPage id) {
    const ActivityTab* tab = activityTab(static_cast<int>(id));
    if (tab == nullptr) {
        return nullptr;
    }
    const auto found = makers().find(id);
    std::shared_ptr<clsActivitySubPage> page =
        found != makers().end() ? found->second() : std::make_shared<clsActivityStandInSubPage>(*tab);
    if (page) {
        page->setTag(tab->tag);
    }
    return page;
}

clsActivityStandInSubPage::clsActivityStandInSubPage(const ActivityTab& tab)
    : clsActivitySubPage(kLayout), text_(tab.standInText) {
    setLabelText(ui_.get(), kTextPath, text_, false);
    addTouchEndEvent(*ui_, [](ui::Widget&) {});
}
