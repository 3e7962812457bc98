/*
 * Checks the waiting overlay behind GetIndicator: it blocks touches from the moment it is shown,
 * dims the screen half a second later and is one object reused across shows and scenes. show puts
 * it into the running scene and restarts the delay; destroy takes it out and tells the listener,
 * but the object stays usable. Because that object outlives each test, the fixture cleans it up
 * afterwards. A button in the scene serves as the probe for whether touches get through.
 */
#include "client/units/Indicator.h"

#include "UnitsFixture.h"
#include "platform/engine/Director.h"
#include "platform/engine/TestTouch.h"
#include "platform/ui/Button.h"

namespace {

using test::ClientBed;

class IndicatorTest : public test::UnitsTest {
protected:
    void SetUp() override {
        UnitsTest::SetUp();
        button = ui::Button::create();
        button->setContentSize({100, 50});
        button->setPosition(320, 568);
        scene->addChild(button, 1);
    }
    void TearDown() override {
        // The listener is emptied first because destroy calls it, and one set by a test may
        // capture a local of a test body that has already ended.
        GetIndicator().addIndicatorListener({});
        GetIndicator().destroy();
    }

    // Counts by address, so an indicator added twice shows as 2, which a check of its parent would
    // miss.
    static int childrenThatAre(const engine::Node& parent, const engine::Node& node) {
        int count = 0;
        for (const engine::NodePtr& child : parent.children()) {
            count += child.get() == &node ? 1 : 0;
        }
        return count;
    }

    std::shared_ptr<ui::Button> button;
};

TEST_F(IndicatorTest, TouchesAreSwallowedAtOnceAndTheScreenDimsAfterTheDelay) {
    clsIndicator& indicator = GetIndicator();
    // Proves that the button can be reached at all; otherwise the swallowed tap below would mean
    // nothing.
    EXPECT_TRUE(engine::tapNode(*button).reached);
    indicator.show();
    EXPECT_EQ(indicator.parent(), bed.scene());
    EXPECT_EQ(indicator.localZOrder(), clsIndicator::kZOrder);
    EXPECT_FALSE(engine::tapNode(*button).reached) << "swallowed from the moment it is shown";
    EXPECT_FALSE(indicator.isDimmed());
    EXPECT_FALSE(indicator.armature().isVisible());

    // Two frames short of the half second, then exactly up to it, so the moment of dimming is
    // caught from both sides.
    bed.advance(0.5 - 2 * ClientBed::kFrameSeconds);
    EXPECT_FALSE(indicator.isDimmed());
    bed.advance(2 * ClientBed::kFrameSeconds);
    EXPECT_DOUBLE_EQ(indicator.backgroundOpacity(), clsIndicator::kDimmedOpacity);
    EXPECT_TRUE(indicator.armature().isVisible());

    indicator.destroy();
    EXPECT_EQ(indicator.parent(), nullptr);
    EXPECT_TRUE(engine::tapNode(*button).reached);
}

TEST_F(IndicatorTest, TheDelayIsProcessTimeWhateverTheTimeScale) {
    // If the delay followed the scaled time, the first 0.25 s would count as 25 s and the screen
    // would already be dim.
    engine::director().scheduler().setTimeScale(100);
    GetIndicator().show();
    bed.advance(0.25);
    EXPECT_FALSE(GetIndicator().isDimmed()) << "a fast battle does not shorten the wait";
    bed.advance(0.25);
    EXPECT_TRUE(GetIndicator().isDimmed());
}

TEST_F(IndicatorTest, ShownTwiceItStaysOneChildAndAfterDestroyItComesBackWithAFreshDelay) {
    clsIndicator& indicator = GetIndicator();
    EXPECT_EQ(&GetIndicator(), &indicator) << "one indicator, reused";
    int told = 0;
    indicator.addIndicatorListener([&] { ++told; });
    indicator.show();
    bed.advance(0.3);
    indicator.show();
    EXPECT_EQ(childrenThatAre(*bed.scene(), indicator), 1);
    // Now 0.6 s after the first show but only 0.3 s after the second. The next 0.2 s complete the
    // second delay.
    bed.advance(0.3);
    EXPECT_FALSE(indicator.isDimmed()) << "the second show waits its own delay";
    bed.advance(0.2);
    EXPECT_TRUE(indicator.isDimmed());

    indicator.destroy();
    // One destroy tells the listener once, although show was called twice.
    EXPECT_EQ(told, 1);
    EXPECT_EQ(childrenThatAre(*bed.scene(), indicator), 0);
    indicator.show();
    EXPECT_EQ(childrenThatAre(*bed.scene(), indicator), 1);
    EXPECT_FALSE(indicator.isDimmed());
    bed.advance(0.5);
    EXPECT_TRUE(indicator.isDimmed());
}

TEST_F(IndicatorTest, ShownAfterASceneWasPushedItMovesIntoTheNewScene) {
    clsIndicator& indicator = GetIndicator();
    indicator.show();
    // Lets it dim first, so the check after the move proves that the new show reset it.
    bed.advance(0.6);
    auto pushed = std::make_shared<engine::Scene>();
    engine::director().pushScene(pushed);
    // The pushed scene is expected to be the running one after a frame, and show attaches to the
    // running scene. The pop below gets a frame for the same reason.
    bed.advance(ClientBed::kFrameSeconds);
    ASSERT_EQ(bed.scene(), pushed.get());
    indicator.show();
    EXPECT_EQ(indicator.parent(), pushed.get());
    EXPECT_EQ(childrenThatAre(*scene, indicator), 0);
    EXPECT_FALSE(indicator.isDimmed());
    bed.advance(0.5);
    EXPECT_TRUE(indicator.isDimmed());

    // The scene below can go for good; the indicator lives on for the next show.
    engine::director().popScene();
    bed.advance(ClientBed::kFrameSeconds);
    indicator.destroy();
    indicator.show();
    EXPECT_EQ(indicator.parent(), scene.get());
}

} // namespace
