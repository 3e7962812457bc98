// The recruit result drawn offscreen against its reference image: a top-grade partner with its
// six stars, presented. After a deliberate change of drawing, run with IC_UPDATE_REFERENCE=1 and
// look at the new image.

#include "RecruitPagesFixture.h"
#include "support/client/ScreenReference.h"

namespace {

using RecruitImage = test::RecruitPagesTest;

TEST_F(RecruitImage, PresentedGemRecruitWithSixStars) {
    pushPlayer([](PlayerInfoMsg& player) { player.set_gemrecruitcount(4); });
    clsRecruitShowPage& page = openResult();
    playToEnd(page, recruitAnswer(GEM_ONE, {typeOfQuality(5)}));
    test::expectScreenLikeReference(bed, "recruit_result.png", "recruit-");
}

} // namespace
