/*
 * Fills the page manager with factories that build the activity hall, one under its own tag and
 * the others under feature pages, so that opening a feature lands on its tab.
 */
#include "client/pages/activity/ActivityPages.h"

#include "client/pages/PageManager.h"
#include "client/pages/activity/ActivityPage.h"
#include "common/logic/define/Tags.h"

#include <utility>

void registerActivityPages() {
    using enum ActivitySubPage;
    clsPageManager& pages = GetPageManager();
    // Uses the constructor's default, so the hall opens on FreeStamina.
    pages.registerTagPage(kTagActivityPage, [] { return std::make_shared<clsActivityPage>(); });
    for (const auto& [feature, shown] :
         {std::pair{FunctionPage::FreeStamina, FreeStamina}, std::pair{FunctionPage::CrazyDrop, CrazyDrop},
          std::pair{FunctionPage::RoundReward, RoundReward}, std::pair{FunctionPage::Cornucopia, Cornucopia},
          std::pair{FunctionPage::Rank, Bank}, std::pair{FunctionPage::WeaponMake, WeaponMake},
          std::pair{FunctionPage::DanMake, DanMake}, std::pair{FunctionPage::GatherSour, GatherSour},
          std::pair{FunctionPage::ExpelPiXiu, ExpelPiXiu},
          std::pair{FunctionPage::GainTreasureExp, GainTreasureExp},
          std::pair{FunctionPage::GainExpDan, GainExpDan}}) {
        // The id is copied into the lambda because the factory outlives the loop's pair. Each call
        // builds a new hall on that tab.
        pages.registerFunctionPage(feature, [id = shown] { return std::make_shared<clsActivityPage>(id); });
    }
}
