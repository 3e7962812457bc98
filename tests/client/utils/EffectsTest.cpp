/*
 * Checks a counting label and a shadow animation by stepping the engine in small ticks and reading
 * the widgets in between. A counter test sets the label's start text if it needs one, calls
 * addNumber and then follows the text: the count has fifty ticks, and the callback comes on the
 * one after.
 */
#include "client/utils/Effects.h"

#include "WidgetsFixture.h"
#include "client/utils/Lookup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Labels.h"

namespace {

class Effects : public test::WidgetsTest {
protected:
    ui::TextLabel& count() { return *getwidget<ui::TextLabel>(root.get(), {"pnl_info", "lbt_count"}); }
    // Steps the engine exactly in 0.01 s ticks, so each counter tick is seen on its own.
    static void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine::director().step(0.01);
        }
    }
};

// The label already shows 10, so the goal equals the start. Sixty ticks go past the point where a
// real count would have called back.
TEST_F(Effects, AddNumberToTheShownValueDoesNothing) {
    bool called = false;
    addNumber(count(), 10, [&called] { called = true; });
    tick(60);
    EXPECT_FALSE(called);
    EXPECT_EQ(count().string(), "10");
}

// A fiftieth of 7 is rounded up to 1, so the goal is reached at the seventh tick, and the text
// must then hold until the fiftieth.
TEST_F(Effects, AddNumberStepsOncePerTickNeverPastTheGoalAndCallsBackAfterTheLastTick) {
    count().setString("0");
    bool called = false;
    addNumber(count(), 7, [&called] { called = true; });
    std::vector<std::string> shown;
    for (int i = 0; i < 7; ++i) {
        tick();
        shown.push_back(count().string());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
    tick(43); // the fiftieth tick
    EXPECT_EQ(count().string(), "7");
    EXPECT_FALSE(called);
    tick();
    EXPECT_TRUE(called);
}

// The start is floored to 1000 and a fiftieth of it is 20, so the first tick shows 980 and the
// fiftieth shows 0.
TEST_F(Effects, AddNumberCountsDownInStepsOfAFiftiethRoundedUp) {
    count().setString("1000.9"); // floored
    addNumber(count(), 0);
    tick();
    EXPECT_EQ(count().string(), "980");
    tick(49);
    EXPECT_EQ(count().string(), "0");
}

TEST_F(Effects, RunShadowActionSettlesTheImageAtTheToScaleUnderAGhostThatFadesAndGoesThenCallsBack) {
    auto& button = *getwidget<ui::Button>(root.get(), "btn_a");
    const std::size_t childrenBefore = button.children().size();
    bool called = false;
    runShadowAction(button, 1.4, 1, [&called] { called = true; });
    ASSERT_EQ(button.children().size(), childrenBefore + 1);
    // Holding the pointer lets the test still read the ghost's opacity and parent after the button
    // has let it go.
    const engine::NodePtr ghost = button.children().back();
    EXPECT_DOUBLE_EQ(ghost->scale(), 1.4);
    EXPECT_DOUBLE_EQ(ghost->opacity(), 120);
    // After 16 of the 30 ticks the image is below its final scale of 1 and the callback is still
    // to come.
    tick(16);
    EXPECT_NEAR(button.renderer().scale(), 0.96, 1e-9);
    EXPECT_FALSE(called);
    tick(14);
    EXPECT_DOUBLE_EQ(button.renderer().scale(), 1);
    EXPECT_DOUBLE_EQ(ghost->opacity(), 0);
    EXPECT_EQ(ghost->parent(), nullptr);
    EXPECT_EQ(button.children().size(), childrenBefore) << "the faded ghost is gone";
    EXPECT_TRUE(called);

    runShadowAction(button);
    tick(30);
    EXPECT_EQ(button.children().size(), childrenBefore) << "no ghost stays behind a later call";
}

} // namespace
