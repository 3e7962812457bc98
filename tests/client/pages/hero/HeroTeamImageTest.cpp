// The team tab drawn offscreen against its reference image. After a deliberate change of
// drawing, run with IC_UPDATE_REFERENCE=1 and look at the new image.

#include "HeroPagesFixture.h"
#include "support/client/ScreenReference.h"

namespace {

using TeamImage = test::HeroPagesTest;

TEST_F(TeamImage, ThePartnerWithGearChosenAndThreeEmptyPortraits) {
    start(30, kHeroSubPageTeam);
    ASSERT_TRUE(
        bed.tap("kTagHeroPage/pnl_root/pnl_xinxi/kTagHeroTeamPage/pnl_root/pnl_weizhi/img_touxiang2"));
    bed.advance(1);
    test::expectScreenLikeReference(bed, "team.png", "hero-");
}

} // namespace
