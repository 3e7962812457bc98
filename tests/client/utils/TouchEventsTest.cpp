/*
 * Taps, drags and steps the clock over the fixture's widgets to check the touch bindings. A press
 * on a bound button plays its sound, shrinks the image and lays a fading ghost over it; the
 * release runs the handler and bounces the image back to its resting scale. The animations
 * progress through bed.advance, so a test has to advance far enough before it compares scales.
 */
#include "client/utils/TouchEvents.h"

#include "WidgetsFixture.h"
#include "client/utils/Lookup.h"
#include "platform/engine/Director.h"
#include "platform/ui/WidgetLookup.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

class TouchEvents : public test::WidgetsTest {
protected:
    // Dereferences the lookup, so the path must lead to an existing button; slashes separate its
    // steps, as in slv_list/btn_inner.
    ui::Button& button(const char* path) {
        return *getwidget<ui::Button>(root.get(), WidgetPath(ui::splitPath(path)));
    }
    static engine::Vec2 middleOf(const engine::Node& node) {
        const engine::Size size = node.contentSize();
        return node.convertToWorldSpace({size.width / 2, size.height / 2});
    }
    // The ghost copies a button keeps above its image.
    static std::vector<const engine::Sprite*> ghosts(const ui::Button& b) {
        std::vector<const engine::Sprite*> found;
        for (const engine::NodePtr& child : b.children()) {
            // Z order 2 is what tells a ghost from the button's other children.
            if (child->localZOrder() == 2) {
                found.push_back(dynamic_cast<const engine::Sprite*>(child.get()));
            }
        }
        return found;
    }

    int taps = 0;
};

TEST_F(TouchEvents, AButtonKeepsItsFirstBinding) {
    ui::Button& a = button("btn_a");
    int second = 0;
    EXPECT_TRUE(addButtonEvent(a, [this](ui::Widget&) { ++taps; }));
    // The refused handler is dropped, not queued behind the first: the tap below raises taps
    // alone.
    EXPECT_FALSE(addButtonEvent(a, [&second](ui::Widget&) { ++second; }));
    EXPECT_TRUE(a.isUsedOwnStyle());
    bed.tap("pnl_root/btn_a");
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(TouchEvents, ThePressDipsTheImageUnderAFadingGhostAndTheReleaseBringsItBack) {
    ui::Button& a = button("btn_a");
    // Read before the press, because the dip is measured from the resting scale and the bounce has
    // to end on it.
    const double rest = a.renderer().scaleX();
    addButtonEvent(a, [this](ui::Widget&) { ++taps; });
    engine::TouchDispatcher& touch = engine::director().touch();

    touch.touchBegan(middleOf(a));
    ASSERT_EQ(ghosts(a).size(), 1u);
    EXPECT_DOUBLE_EQ(ghosts(a)[0]->opacity(), 120);
    EXPECT_EQ(bed.audioCalls(), std::vector<std::string>{"playEffect res/Sound_Mp3/efc_button.mp3 once"});
    bed.advance(0.25);
    // After 0.25 s the dip is complete, 0.12 below rest, and the ghost has faded from 120 to 0.
    EXPECT_NEAR(a.renderer().scaleX(), rest - 0.12, 1e-9);
    EXPECT_DOUBLE_EQ(ghosts(a)[0]->opacity(), 0);

    touch.touchEnded(middleOf(a));
    EXPECT_EQ(taps, 1);
    bed.advance(0.1); // the dip was deep enough: the bounce starts at once and lasts 0.15 s
    // At 0.1 s the bounce is still above rest; at 0.2 s its 0.15 s are over and the scale is back.
    EXPECT_GT(a.renderer().scaleX(), rest);
    bed.advance(0.1);
    EXPECT_DOUBLE_EQ(a.renderer().scaleX(), rest);

    bed.advance(0.2);
    bed.tap("pnl_root/btn_a");
    EXPECT_EQ(ghosts(a).size(), 1u) << "the ghost is made once for the same image";
}

TEST_F(TouchEvents, MovingOffAPressedButtonReleasesItOnceAndALiftOutsideDoesNothing) {
    ui::Button& a = button("btn_a");
    const double rest = a.renderer().scaleX();
    addButtonEvent(a, [this](ui::Widget&) { ++taps; });
    engine::TouchDispatcher& touch = engine::director().touch();
    const engine::Vec2 outside{10, 10};

    touch.touchBegan(middleOf(a));
    bed.advance(0.2);
    // The press may still have actions running, so the release is checked as one more than this
    // count, not as a total. The second and third moves stay outside and must not start another
    // release.
    const std::size_t runningBefore = a.numberOfRunningActions();
    touch.touchMoved(outside);
    touch.touchMoved({12, 12});
    touch.touchMoved({14, 14});
    EXPECT_EQ(a.numberOfRunningActions(), runningBefore + 1) << "one release";
    touch.touchEnded(outside);
    bed.advance(0.3);
    EXPECT_EQ(taps, 0);
    EXPECT_DOUBLE_EQ(a.renderer().scaleX(), rest);
}

TEST_F(TouchEvents, AButtonWhoseDragAScrollViewTakesOverComesBackToRest) {
    ui::Button& inner = button("slv_list/btn_inner");
    const double rest = inner.renderer().scaleX();
    addButtonEvent(inner, [this](ui::Widget&) { ++taps; });
    const engine::Vec2 from = middleOf(inner);
    // The drag covers 40 units in 4 steps, enough for the scroll view to claim the touch; the
    // button then gets no tap but still has to undo its dip.
    EXPECT_TRUE(bed.drag("pnl_root/slv_list/btn_inner", {from.x, from.y - 40}, 4));
    bed.advance(0.5);
    EXPECT_EQ(taps, 0);
    EXPECT_DOUBLE_EQ(inner.renderer().scaleX(), rest);
}

TEST_F(TouchEvents, ATouchEndBindingPlaysItsSoundWhenTheTouchIsTakenAndANewBindingReplacesTheOld) {
    ui::Widget& icon = *getwidget<ui::Widget>(root.get(), "img_icon");
    std::vector<std::string> heard;
    addTouchEndEvent(
        icon, [&heard](ui::Widget&) { heard.push_back("first"); }, "eft_open");
    // Replaces the sound along with the handler: this binding names none, so efc_button is heard
    // and eft_open is not.
    addTouchEndEvent(icon, [&heard](ui::Widget& w) { heard.push_back("second " + w.name()); });
    bed.tap("pnl_root/img_icon");
    bed.tap("pnl_root/img_icon"); // within the debounce: no sound either
    EXPECT_THAT(heard, ElementsAre("second img_icon"));
    EXPECT_THAT(bed.audioCalls(), ElementsAre("playEffect res/Sound_Mp3/efc_button.mp3 once"));
}

TEST_F(TouchEvents, AddButtonStyleAndEventFindsTheButtonByPath) {
    EXPECT_EQ(addButtonStyleAndEvent(root.get(), {"slv_list", "btn_inner"}, [this](ui::Widget&) { ++taps; }),
              &button("slv_list/btn_inner"));
    EXPECT_EQ(addButtonStyleAndEvent(root.get(), "btn_none", [](ui::Widget&) {}), nullptr);
    bed.tap("pnl_root/slv_list/btn_inner");
    EXPECT_EQ(taps, 1);
}

} // namespace
