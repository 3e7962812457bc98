// The chapter map drawn offscreen against its reference image: chapter 1 with three checkpoints
// won (three, two and one stars), the avatar on the fourth. After a deliberate change of
// drawing, run with IC_UPDATE_REFERENCE=1 and look at the new image.

#include "LevelPageFixture.h"
#include "client/scene/main/MainScene.h"
#include "support/client/ScreenReference.h"

namespace test {
namespace {

TEST_F(LevelPageTest, ChapterMapImage) {
    const std::vector<int> chapter = ids(1);
    ASSERT_NO_FATAL_FAILURE(enter({{chapter[0], 3}, {chapter[1], 2}, {chapter[2], 1}}));
    // The world map under a chapter map keeps the hub's parts hidden.
    GetMainScene()->hideUI();
    open(1);
    bed.advance(1);
    expectScreenLikeReference(bed, "level_page.png", "level-");
}

} // namespace
} // namespace test
