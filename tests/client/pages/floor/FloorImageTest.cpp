// The tower's floor view on floor 5 (a keeper with his line, the floor's rewards, a target in
// reach), drawn offscreen against its reference image. After a deliberate change of drawing,
// run with IC_UPDATE_REFERENCE=1 and look at the image.

#include "FloorFixture.h"
#include "HubPicture.h"
#include "support/client/ScreenReference.h"

namespace {

using test::FloorTest;

TEST_F(FloorTest, TheTowerOnFloorFive) {
    host::setTimeZone("CST-8");
    ASSERT_NO_FATAL_FAILURE(start({.floor = 4, .best = 12, .resetsUsed = 1}));
    ASSERT_NO_FATAL_FAILURE(openTower());
    // The keeper's first line holds from 1 s to 2.5 s after the view is made.
    bed.advance(0.5);
    test::hideMarqueeLine();
    test::expectScreenLikeReference(bed, "tower.png", "tower-");
}

} // namespace
