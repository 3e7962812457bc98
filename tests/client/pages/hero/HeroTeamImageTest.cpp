// The team tab drawn offscreen against its reference image. After a deliberate change of
// drawing, run with IC_UPDATE_REFERENCE=1 and look at the new image.

#include "HeroPagesFixture.h"
#include "platform/render/sdl/ImageCompare.h"
#include "support/client/ClientBed.h"

#include <filesystem>

namespace {

using TeamImage = test::HeroPagesTest;

TEST_F(TeamImage, ThePartnerWithGearChosenAndThreeEmptyPortraits) {
    start(30, kHeroSubPageTeam);
    ASSERT_TRUE(
        bed.tap("kTagHeroPage/pnl_root/pnl_xinxi/kTagHeroTeamPage/pnl_root/pnl_weizhi/img_touxiang2"));
    bed.advance(1);
    const std::filesystem::path shot = bed.writable() / "team.png";
    ASSERT_TRUE(bed.screenshot(shot));
    const std::filesystem::path reference = test::ClientBed::dataDir() / "reference" / "team.png";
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
