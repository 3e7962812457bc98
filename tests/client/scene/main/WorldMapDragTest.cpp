// The world map's drag: the touch angle (one unit, the centre at half the window's width), the
// rotation limit with the sky at a tenth, and the coasting after a release.

#include "client/scene/main/WorldMapDrag.h"

#include "HubFixture.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using test::ClientTest;

constexpr engine::Size kDesign{640, 1136};

TEST(TouchAngle, DegreesFromTheCentreBelowTheMiddleOfTheWindow) {
    struct Case {
        engine::Vec2 point;
        engine::Size window;
        double degrees;
    };
    const double up = WorldMapDrag::kCentreDepth;
    const Case cases[] = {
        {{320, 0}, kDesign, 90},
        {{320 + up, 0}, kDesign, 45},
        // Left of the centre: 135 degrees, not the radian half-turn added to -45 degrees.
        {{320 - up, 0}, kDesign, 135},
        {{320 - up * 2, -up / 2 + up / 2}, kDesign, 180 - 26.565051177077976},
        // A wider window has its centre at its own middle.
        {{360, 500}, {720, 1136}, 90},
        {{360 + up + 500, 500}, {720, 1136}, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y << " in " << c.window.width);
        EXPECT_NEAR(WorldMapDrag::touchAngle(c.point, c.window), c.degrees, 1e-9);
    }
}

class WorldMapDragTest : public ClientTest {
protected:
    void SetUp() override {
        auto scene = std::make_shared<engine::Scene>();
        disc = std::make_shared<engine::Node>();
        sky = std::make_shared<engine::Node>();
        scene->addChild(disc);
        scene->addChild(sky);
        bed.run(scene);
        drag = std::make_unique<WorldMapDrag>(*scene, *disc, *sky, kDesign);
    }

    // A point at that angle on the circle through the bottom middle of the window.
    static engine::Vec2 at(double degrees) {
        const double radians = degrees * 3.14159265358979323846 / 180;
        const double r = WorldMapDrag::kCentreDepth;
        return {320 + r * std::cos(radians), -r + r * std::sin(radians)};
    }

    engine::NodePtr disc;
    engine::NodePtr sky;
    std::unique_ptr<WorldMapDrag> drag;
};

TEST_F(WorldMapDragTest, TheMapFollowsTheFingerWithinTheLimitAndTheSkyAtATenth) {
    EXPECT_DOUBLE_EQ(drag->limit(), 24);
    drag->touchDown(at(90));
    drag->touchMove(at(95));
    EXPECT_NEAR(disc->rotation(), -5, 1e-9) << "a move to the left turns the map anticlockwise";
    EXPECT_NEAR(sky->rotation(), -0.5, 1e-9);
    drag->touchMove(at(150));
    EXPECT_DOUBLE_EQ(disc->rotation(), -24);
    EXPECT_DOUBLE_EQ(sky->rotation(), -2.4);
    drag->touchMove(at(140));
    EXPECT_NEAR(disc->rotation(), -14, 1e-9) << "back from the limit at once";

    WorldMapDrag tall(*bed.scene(), *disc, *sky, {640, 1136 * 1.5});
    EXPECT_DOUBLE_EQ(tall.limit(), 36);
}

TEST_F(WorldMapDragTest, AReleaseCoastsWithAShrinkingStepUntilHalfADegree) {
    drag->touchDown(at(90));
    drag->touchMove(at(88));
    drag->touchUp();
    ASSERT_TRUE(drag->isCoasting());
    bed.advance(1.0 / 60);
    EXPECT_NEAR(drag->step(), -2 * 0.95, 1e-9);
    EXPECT_NEAR(disc->rotation(), 2 + 2 * 0.95, 1e-9);
    // 2 x 0.95^n falls to 0.5 or below at n = 28.
    for (int frame = 0; frame < 26; ++frame) {
        bed.advance(1.0 / 60);
    }
    EXPECT_TRUE(drag->isCoasting());
    bed.advance(1.0 / 60);
    EXPECT_FALSE(drag->isCoasting());
    EXPECT_EQ(drag->step(), 0);
    EXPECT_NEAR(sky->rotation(), disc->rotation() / 10, 1e-9);
}

TEST_F(WorldMapDragTest, DraggingAgainStopsTheCoastingAndASecondReleaseKeepsOneTimer) {
    drag->touchDown(at(90));
    drag->touchMove(at(80));
    drag->touchUp();
    const std::size_t entries = engine::director().scheduler().entryCount();
    bed.advance(1.0 / 60);

    // A tap without a move during the coasting: the single timer goes on.
    drag->touchDown(at(90));
    drag->touchUp();
    EXPECT_EQ(engine::director().scheduler().entryCount(), entries);
    EXPECT_TRUE(drag->isCoasting());

    drag->touchDown(at(90));
    drag->touchMove(at(91));
    const double held = disc->rotation();
    bed.advance(1.0 / 60);
    EXPECT_FALSE(drag->isCoasting()) << "the finger holds the map";
    EXPECT_DOUBLE_EQ(disc->rotation(), held);
}

class HubDragTest : public test::HubTest {};

TEST_F(HubDragTest, ADragAcrossTheMapTurnsTheDiscAndABuildingStillTakesItsTap) {
    auto hub = runHub();
    engine::Node* disc = bed.find("pnl_root/pnl_world/pnl_orgin");
    ASSERT_NE(disc, nullptr);
    bed.drag("pnl_root/pnl_world", {100, 568});
    EXPECT_LT(disc->rotation(), 0) << "the map follows the finger to the left";
    EXPECT_NEAR(bed.find("pnl_root/pnl_world/pnl_sky")->rotation(), disc->rotation() / 10, 1e-9);

    bed.advance(2);
    pause();
    ASSERT_TRUE(bed.tap("pnl_root/pnl_world/pnl_orgin/img_world/btn_zhenrong"));
    EXPECT_FALSE(hub->uiRoot().isVisible()) << "the building opened its page";
}

} // namespace
