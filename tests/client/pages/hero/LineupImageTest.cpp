// The line-up tab drawn offscreen against its reference image. After a deliberate change of
// drawing, run with IC_UPDATE_REFERENCE=1 and look at the new image.

#include "HeroPagesFixture.h"
#include "support/client/ScreenReference.h"

namespace {

using LineupImage = test::HeroPagesTest;

TEST_F(LineupImage, ThreePartnersAndThreeEmptyPositions) {
    log.clear();
    start();
    bed.advance(1);
    test::expectScreenLikeReference(bed, "lineup.png", "hero-");
    EXPECT_EQ(log.missingPictures(), std::vector<std::string>{}) << "every picture of the line-up is made";
}

} // namespace
