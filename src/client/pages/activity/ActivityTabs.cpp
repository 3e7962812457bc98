/*
 * Describes the hall's tabs in a fixed table and pairs them with makers that are registered at run
 * time. The table gives each tab's gate and tag; the map gives the function that builds its page.
 * makeActivitySubPage joins the two, so a maker has to be registered before its tab is first
 * shown.
 */
#include "client/pages/activity/ActivityTabs.h"

#include "client/utils/Console.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "common/logic/define/Tags.h"

#include <cstdio>
#include <map>

namespace {

// A static inside the function is built on first use, so a registration finds the map ready
// however early it comes.
std::map<ActivitySubPage, ActivitySubPageMaker>& makers() {
    static std::map<ActivitySubPage, ActivitySubPageMaker> registered;
    return registered;
}

} // namespace

// The order is a rule, not a matter of taste: activityTab finds an entry by position, so the tab
// with id N must stand at index N - 1. A new tab also needs kActivityTabCount raised.
const std::array<ActivityTab, kActivityTabCount>& activityTabs() {
    using enum ActivitySubPage;
    static const std::array<ActivityTab, kActivityTabCount> tabs{{
        {FreeStamina, std::nullopt, kTagActivityFreeStaminaPage, "clsFreeStaminaSubPage"},
        {CrazyDrop, Enum_Function::CrazyDrop, kTagActivityCrazyDropPage, "clsCrazyDropSubPage"},
        {RoundReward, Enum_Function::RoundReward, kTagActivityRoundRewardPage, "clsRoundRewardSubPage"},
        {Cornucopia, Enum_Function::Cornucopia, kTagActivityCornucopiaPage, "clsCornucopiaSubPage"},
        {Bank, Enum_Function::Bank, kTagActivityBankPage, "clsBankSubPage"},
        {WeaponMake, Enum_Function::WeaponMake, kTagActivityWeaponMakePage, "clsWeaponMakeSubPage"},
        {DanMake, Enum_Function::DanMake, kTagActivityDanPage, "clsDanMakeSubPage"},
        {GatherSour, Enum_Function::GatherSour, kTagActivityGatherSourPage, "clsGatherSourSubPage"},
        {ExpelPiXiu, Enum_Function::ExpelPiXiu, kTagActivityExpelPiXiuPage, "clsExpelPiXiuSubPage"},
        {GainTreasureExp, Enum_Function::GainTreasureExp, kTagActivityGainTreasureExpPage,
         "clsGainTreasureExpSubPage"},
        {GainExpDan, Enum_Function::GainExpDan, kTagActivityGainExpDanPage, "clsGainExpDanSubPage"},
    }};
    return tabs;
}

const ActivityTab* activityTab(int id) {
    if (id < 1 || id > kActivityTabCount) {
        return nullptr;
    }
    // Ids start at 1 and the array at 0: id 4 reads index 3, Cornucopia.
    return &activityTabs()[static_cast<std::size_t>(id - 1)];
}

std::string activityTabButton(ActivitySubPage id) {
    // Eleven letters, two digits and the closing zero take 14 of the 16 bytes. Id 3 gives
    // "btn_huodong03".
    char name[16];
    std::snprintf(name, sizeof name, "btn_huodong%02d", static_cast<int>(id));
    return name;
}

bool registerActivitySubPage(ActivitySubPage id, ActivitySubPageMaker make) {
    // An empty maker is turned away before it can take the id's place in the map. A second maker
    // for an id is refused and the first one stays.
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
    if (found == makers().end()) {
        echoError("makeActivitySubPage: no maker of sub-page " + std::to_string(static_cast<int>(id)));
        return nullptr;
    }
    std::shared_ptr<clsActivitySubPage> page = found->second();
    // A maker may return nullptr, which is handed on without a log line. The tag is set here, so
    // makers need not know it.
    if (page) {
        page->setTag(tab->tag);
    }
    return page;
}
