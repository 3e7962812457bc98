/*
 * Looks up the answer names that pages wait for in the loaded message schema. The table pairs a
 * page with the constant that the page's own header declares, so the test checks the names in use
 * and not copies of them. The schema has to be registered first, since the lookup goes through the
 * shared registry.
 */
#include "client/pages/activity/danMake/DanMakeSubPage.h"
#include "client/pages/activity/wealth/BankSubPage.h"
#include "client/pages/activity/wealth/CornucopiaSubPage.h"
#include "client/pages/activity/wealth/WeaponMakeSubPage.h"
#include "client/pages/activityGames/ActivityRequests.h"
#include "client/pages/activityGames/CrazyDropSubPage.h"
#include "client/pages/crazyDrop/CrazyDropPage.h"
#include "client/pages/heroInfo/CollectionPage.h"
#include "client/pages/recruit/RecruitRequest.h"
#include "client/pages/selectRival/SelectRivalPage.h"
#include "client/pages/turntable/TurntablePage.h"
#include "client/pages/wash/HeroMatrix.h"
#include "client/pages/wash/LeadWash.h"
#include "common/logic/config/RegisterPb.h"

#include <gtest/gtest.h>
#include <string_view>
#include <vector>

// Every answer a page waits for is found by its name in the message schema; a misspelt name
// would leave the page waiting for ever. Each page with an awaited answer adds its row.

namespace {

// Both members are views, so a row must be built from text that outlives the table, such as
// constants. The page name serves the failure message only; the lookup uses the answer.
struct AwaitedName {
    std::string_view page;
    std::string_view answer;
};

// A page has one row for each answer listed for it, and pages that share an answer, as the three
// with kRecruitAnswer do, still get their own rows so that a failure names them all.
const std::vector<AwaitedName> kAwaitedNames = {
    {"clsCollection", clsCollection::kClaimAnswer},
    {"clsLeadWash", clsLeadWash::kWashAnswer},
    {"clsLeadWash", clsLeadWash::kSaveAnswer},
    {"clsLeadWash", clsLeadWash::kAscendAnswer},
    {"clsHeroMatrix", clsHeroMatrix::kLevelUpAnswer},
    {"clsRecruitPage", kRecruitAnswer},
    {"clsRecruitSubPage", kRecruitAnswer},
    {"clsRecruitShowPage", kRecruitAnswer},
    {"clsDanMakeSubPage", clsDanMakeSubPage::kCollectAnswer},
    {"clsCrazyDropPage", clsCrazyDropPage::kRewardAnswer},
    {"clsCrazyDropSubPage", clsCrazyDropSubPage::kStartAnswer},
    {"clsRoundRewardSubPage", kRoundRewardAnswer},
    {"clsCornucopiaSubPage", clsCornucopiaSubPage::kAnswer},
    {"clsBankSubPage", clsBankSubPage::kAnswer},
    {"clsWeaponMakeSubPage", clsWeaponMakeSubPage::kCompleteAnswer},
    {"clsTurntablePage", clsTurntablePage::kSpinAnswer},
    {"clsGemTurntablePage", clsGemTurntablePage::kSpinAnswer},
    {"clsSelectRivalPage", clsSelectRivalPage::kListAnswer},
    {"clsSelectRivalPage", clsSelectRivalPage::kRobAnswer},
};

} // namespace

TEST(AwaitedNames, EveryAwaitedAnswerIsAMessageOfTheSchema) {
    // Stops the test at once on failure, because without a schema the lookups below would say
    // nothing about the spelling.
    ASSERT_TRUE(registerPb(filePbLoader(IC_RESOURCE_ROOT)));
    for (const AwaitedName& awaited : kAwaitedNames) {
        // A failed expectation does not end the loop, so one run reports all the names that are
        // not found.
        EXPECT_NE(pbRegistry().find(awaited.answer), nullptr) << awaited.page << " awaits " << awaited.answer;
    }
}
