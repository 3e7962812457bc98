// The line-up tab drawn offscreen against its reference image. After a deliberate change of
// drawing, run with IC_UPDATE_REFERENCE=1 and look at the new image.

#include "HeroPagesFixture.h"
#include "platform/render/sdl/ImageCompare.h"
#include "support/client/ClientBed.h"

#include <filesystem>

namespace {

using LineupImage = test::HeroPagesTest;

TEST_F(LineupImage, ThreePartnersAndThreeEmptyPositions) {
    start();
    bed.advance(1);
    const std::filesystem::path shot = bed.writable() / "lineup.png";
    ASSERT_TRUE(bed.screenshot(shot));
    const std::filesystem::path reference = test::ClientBed::dataDir() / "reference" / "lineup.png";
    std::string kept;
    const test::ImageDifference d =
        test::compareWithReference(shot.string(), reference.string(), "hero-", kept);
    EXPECT_TRUE(d.loaded && d.sameSize) << reference;
    EXPECT_LE(d.share, test::kDifferentShare) << "the frame differs from " << reference;
    if (!kept.empty()) {
        ADD_FAILURE() << "the frame drawn is kept as " << kept;
    }
}

} // namespace
