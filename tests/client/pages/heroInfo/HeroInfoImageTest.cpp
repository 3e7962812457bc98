// The partner card drawn offscreen against its reference image. After a deliberate change of
// drawing, run with IC_UPDATE_REFERENCE=1 and look at the new image.

#include "CardRows.h"
#include "UserFixture.h"
#include "client/pages/heroInfo/HeroInfoPage.h"
#include "support/client/ScreenReference.h"

#include <gtest/gtest.h>

namespace {

using HeroInfoImage = test::UserTest;

TEST_F(HeroInfoImage, AStageTwoPartnerOfTheLineWithItsSkillTalentsAndFate) {
    test::card::installCardRows();
    g_User.herocollection = HeroCollection{test::card::kLine, test::card::kFatePartner};
    clsHeroInfoPage::open({.record = OwnedHero{.id = 21, .type = test::card::kLine + 2, .level = 30}});
    bed.advance(1);
    test::expectScreenLikeReference(bed, "heroInfo.png", "heroInfo-");
}

} // namespace
