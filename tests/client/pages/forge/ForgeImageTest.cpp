// The forge's two tabs drawn offscreen against their reference images. After a deliberate
// change of drawing, run with IC_UPDATE_REFERENCE=1 and look at the new images.

#include "ForgeFixture.h"
#include "client/scene/main/MainScene.h"
#include "support/client/ScreenReference.h"

namespace {

class ForgeImage : public test::ForgeTest {
protected:
    // The forge stands over the hub, whose own widgets the hub's building hides when it opens it.
    void expectLike(const std::string& name) {
        if (clsMainScene* hub = GetMainScene()) {
            hub->hideUI();
        }
        bed.advance(0.1);
        test::expectScreenLikeReference(bed, name, "forge-");
    }
};

TEST_F(ForgeImage, TheEquipmentTabOnAWornSword) {
    log.clear();
    start({.pieces = {{31, 1005, 12, kA}, {32, 2001, 3, kA}}, .gold = 56789}, kEquipActionIntensify, 31);
    bed.advance(2);
    expectLike("forge-equipment.png");
    EXPECT_EQ(log.missingPictures(), std::vector<std::string>{}) << "every picture of the tab is made";
}

TEST_F(ForgeImage, TheTreasureTabWithAFeed) {
    log.clear();
    start({.treasures = {{41, 1003, 9, 3000}, {42, 1001, 0}, {43, 2002, 0}}, .gold = 56789},
          kTreasureActionIntensify, 41);
    ASSERT_TRUE(bed.tap(kTreasure + "btn_zidong"));
    bed.advance(2);
    expectLike("forge-treasure.png");
    EXPECT_EQ(log.missingPictures(), std::vector<std::string>{}) << "every picture of the tab is made";
}

} // namespace
