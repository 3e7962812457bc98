/*
 * Checks the toasts of popupShow: the path and timing of the rising and the crossing kind, the
 * text and colour taken from the markup, and several toasts at once. Toasts are found with
 * overlays<clsPopup>(), which yields plain pointers. These own nothing, so a toast may be read
 * only while it is still on its scene.
 */
#include "client/units/Popup.h"

#include "UnitsFixture.h"
#include "client/utils/Resolution.h"
#include "platform/engine/Director.h"

namespace {

using test::ClientBed;

class PopupTest : public test::UnitsTest {
protected:
    // Null stands for no toast and for several alike, so a test expecting exactly one fails in
    // both cases.
    clsPopup* onlyToast() {
        const auto toasts = overlays<clsPopup>();
        return toasts.size() == 1 ? toasts[0] : nullptr;
    }
};

TEST_F(PopupTest, TheRisingToastFadesInHoldsAndIsGoneAfterOnePointFourSeconds) {
    popupShow("#FFFFFF00道具不足");
    clsPopup* toast = onlyToast();
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->tag(), clsPopup::kTag);
    EXPECT_EQ(toast->localZOrder(), clsPopup::kZOrder);
    const double middle = g_windowsSize.height / 2;
    const engine::Rect strip = toast->worldBoundingBox();
    EXPECT_DOUBLE_EQ(strip.minY(), middle - 200);
    EXPECT_DOUBLE_EQ(strip.minX(), 0);
    EXPECT_DOUBLE_EQ(strip.maxX(), g_windowsSize.width) << "as wide as the window";
    EXPECT_DOUBLE_EQ(toast->label().opacity(), 0);

    bed.advance(0.25);
    EXPECT_DOUBLE_EQ(toast->label().opacity(), 255);
    EXPECT_DOUBLE_EQ(toast->background().opacity(), 255);
    bed.advance(0.25);
    EXPECT_NEAR(toast->worldBoundingBox().minY(), middle, 1e-6) << "risen 200 in 0.5 s";
    bed.advance(0.6); // 1.1 s: fading out
    EXPECT_LT(toast->label().opacity(), 255);
    EXPECT_GT(toast->label().opacity(), 0);
    bed.advance(0.25); // 1.35 s
    EXPECT_EQ(onlyToast(), toast);
    // From 1.35 s, still shown, to 1.45 s, gone: the end at 1.4 s lies between.
    bed.advance(0.1);
    EXPECT_TRUE(overlays<clsPopup>().empty());
}

TEST_F(PopupTest, TheCrossingToastComesFromTheRightAndLeavesAfterOnePointSixSeconds) {
    popupShow("#FFFFFFFF从右边来", PopupShowType::R2L);
    clsPopup* toast = onlyToast();
    ASSERT_TRUE(toast);
    EXPECT_DOUBLE_EQ(toast->position().x, g_windowsSize.width);
    bed.advance(0.5);
    EXPECT_NEAR(toast->position().x, 0, 1e-6);
    EXPECT_DOUBLE_EQ(toast->position().y, g_windowsSize.height / 2);
    // Reaches 1.55 s, and the next step 1.65 s, on either side of the 1.6 s end.
    bed.advance(1.05);
    EXPECT_EQ(onlyToast(), toast);
    bed.advance(0.1);
    EXPECT_TRUE(overlays<clsPopup>().empty());
}

TEST_F(PopupTest, TheLabelShowsTheLastColourRunInItsColour) {
    struct Case {
        const char* markup;
        const char* text;
        engine::Color3 color;
    };
    // Each colour code starts a run and the last run wins, so the red text is dropped. The alpha
    // of the code is ignored: 00 still shows. Text without a code leaves the label empty and
    // black.
    for (const Case& c :
         {Case{"#FFFF0000红色#FF00FF00绿色", "绿色", {0, 255, 0}},
          Case{"#00FFFF00透明也显示", "透明也显示", {255, 255, 0}}, Case{"没有颜色", "", {0, 0, 0}}}) {
        SCOPED_TRACE(c.markup);
        auto toast = clsPopup::create();
        ASSERT_TRUE(toast);
        toast->setContent(c.markup);
        EXPECT_EQ(toast->label().string(), c.text);
        EXPECT_EQ(toast->label().color(), c.color);
    }
}

TEST_F(PopupTest, ToastsStackUpAndTheirSceneCanGoFirst) {
    popupShow("#FFFFFFFF一");
    bed.advance(0.2);
    popupShow("#FFFFFFFF二");
    const auto toasts = overlays<clsPopup>();
    ASSERT_EQ(toasts.size(), 2u);
    for (const clsPopup* toast : toasts) {
        EXPECT_EQ(toast->tag(), clsPopup::kTag);
    }
    // A scene change in mid-flight: the toasts' actions end with them.
    engine::director().replaceScene(std::make_shared<engine::Scene>());
    // The fixture's reference would keep the old scene and its toasts alive.
    scene.reset();
    // Longer than the 1.4 s of a toast, so an action left behind would have fired. The pointers in
    // toasts must not be used from here on.
    bed.advance(2);
    EXPECT_TRUE(overlays<clsPopup>().empty());
}

} // namespace
