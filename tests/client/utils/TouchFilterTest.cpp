/*
 * Taps bound widgets under different clocks, tutorial flags, interceptors and green marks, and
 * records which handlers ran. A touch acts if it clears the shared debounce, the interceptor and
 * the flag g_bGuideTargetTouchEnded; a green widget gets past the last two. While g_bGuiding is
 * set, a touch that acts on a widget that is not green raises the flag, which blocks later ones
 * until it is cleared.
 */
#include "client/utils/TouchFilter.h"

#include "WidgetsFixture.h"
#include "client/utils/Lookup.h"
#include "client/utils/TouchEvents.h"

#include <set>

namespace {

class TouchFilter : public test::WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        for (const char* name : {"btn_a", "btn_b", "btn_alert"}) {
            addButtonEvent(*getwidget<ui::Button>(root.get(), name),
                           [this, name](ui::Widget&) { taps.push_back(name); });
        }
        addTouchEndEvent(*getwidget<ui::Widget>(root.get(), "img_icon"),
                         [this](ui::Widget&) { taps.push_back("img_icon"); });
    }
    // The tutorial's whitelist as it will set it: only these widgets are let through.
    void allowOnly(std::set<std::string> names) {
        // True means the touch is blocked. names is captured by value because the filter runs
        // after this call has returned.
        setEventIntercept([names](const ui::Widget& w) { return !names.contains(w.name()); });
    }
    std::vector<std::string> tipIds() const {
        std::vector<std::string> ids;
        for (const test::ShownTip& tip : bed.tips()) {
            ids.push_back(std::to_string(tip.id));
        }
        return ids;
    }

    std::vector<std::string> taps;
};

TEST_F(TouchFilter, OneDebounceServesEveryWidgetOnTheProcessClock) {
    EXPECT_TRUE(bed.tap("pnl_root/btn_a"));
    bed.advance(0.05);
    EXPECT_TRUE(bed.tap("pnl_root/btn_b")); // reached, but within 0.1 s of btn_a
    bed.advance(0.05);
    // The refused btn_b touch does not restart the wait: this one comes 0.05 s after it but 0.1 s
    // after btn_a, and is taken.
    bed.tap("pnl_root/img_icon"); // 0.1 s after the last touch taken
    bed.advance(0.2);
    bed.tap("pnl_root/btn_b");
    EXPECT_EQ(taps, (std::vector<std::string>{"btn_a", "img_icon", "btn_b"}));
}

TEST_F(TouchFilter, AClockSetBackCountsFromItsNewValueAndDropsTheTouchThatSawIt) {
    bed.advance(1);
    bed.tap("pnl_root/btn_a");
    // The first btn_b tap is dropped but makes 0.5 the new reference. At 0.55 the second is still
    // within 0.1 s; at 0.65 the third is 0.15 s on and acts, so btn_b appears once.
    bed.setClock(0.5); // before the last touch taken
    bed.tap("pnl_root/btn_b");
    bed.advance(0.05);
    bed.tap("pnl_root/btn_b");
    bed.advance(0.1);
    bed.tap("pnl_root/btn_b");
    EXPECT_EQ(taps, (std::vector<std::string>{"btn_a", "btn_b"}));
}

TEST_F(TouchFilter, GuideFlagsInterceptionAndGreenWidgets) {
    struct Case {
        const char* name;
        bool guiding;
        bool guideTouched;
        bool intercepted;
        bool green;
        bool handlerRuns;
        bool tip1050;
        bool guideTouchedAfter;
    };
    // The interceptor's block shows a tip, while the guide flag blocks silently, even with
    // g_bGuiding false. A green widget acts in spite of both and leaves the flag as it was.
    const Case cases[] = {
        {"no tutorial", false, false, false, false, true, false, false},
        {"the guided touch", true, false, false, false, true, false, true},
        {"after the guided touch", true, true, false, false, false, false, true},
        {"flag left set outside a stage", false, true, false, false, false, false, true},
        {"intercepted", true, false, true, false, false, true, false},
        {"green past the interception", true, false, true, true, true, false, false},
        {"green after the guided touch", true, true, false, true, true, false, true},
    };
    ui::Button& button = *getwidget<ui::Button>(root.get(), "btn_a");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        taps.clear();
        bed.clearTips();
        g_bGuiding = c.guiding;
        g_bGuideTargetTouchEnded = c.guideTouched;
        setEventIntercept([&c](const ui::Widget&) { return c.intercepted; });
        setGreen(button, c.green);
        // Moves past the debounce, which carries over from one row to the next.
        bed.advance(0.2);
        bed.tap("pnl_root/btn_a");
        EXPECT_EQ(!taps.empty(), c.handlerRuns);
        EXPECT_EQ(tipIds(), c.tip1050 ? std::vector<std::string>{"1050"} : std::vector<std::string>{});
        EXPECT_EQ(g_bGuideTargetTouchEnded, c.guideTouchedAfter);
    }
}

TEST_F(TouchFilter, ATutorialStageLetsExactlyTheGuidedTouchActWhileGreenButtonsKeepWorking) {
    setGreen(*getwidget<ui::Button>(root.get(), "btn_alert"));
    g_bGuiding = true;
    allowOnly({"btn_a"});
    const auto tapAfterAWhile = [this](const char* path) {
        bed.advance(0.2);
        bed.tap(path);
    };
    tapAfterAWhile("pnl_root/btn_b"); // outside the list
    tapAfterAWhile("pnl_root/btn_alert");
    tapAfterAWhile("pnl_root/btn_a"); // the target
    EXPECT_TRUE(g_bGuideTargetTouchEnded);
    // btn_a is on the list, so the interceptor passes it; the raised flag stops it, without a tip.
    // The single 1050 below comes from btn_b.
    tapAfterAWhile("pnl_root/btn_a"); // again: nothing until the stage completes
    tapAfterAWhile("pnl_root/btn_alert");
    EXPECT_EQ(taps, (std::vector<std::string>{"btn_alert", "btn_a", "btn_alert"}));
    EXPECT_EQ(tipIds(), std::vector<std::string>{"1050"});

    // Flag and filter both have to be reset: a flag left set blocks ordinary widgets even outside
    // a stage, and an empty filter intercepts nothing.
    g_bGuiding = false; // the tutorial completes the stage
    g_bGuideTargetTouchEnded = false;
    setEventIntercept({});
    tapAfterAWhile("pnl_root/btn_b");
    EXPECT_EQ(taps.back(), "btn_b");
}

TEST_F(TouchFilter, GreenBelongsToTheWidgetNotToItsAddress) {
    auto first = ui::Button::create();
    setGreen(*first);
    EXPECT_TRUE(isGreen(*first));
    // The allocator may give second the address that first has just left; a mark kept by address
    // alone would then pass to it.
    first.reset();
    auto second = ui::Button::create();
    EXPECT_FALSE(isGreen(*second));
}

} // namespace
