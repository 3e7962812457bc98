/*
 * Drives a scroll view and a page view with simulated touches and stepped time, and checks
 * positions and events. The inner container's y runs from view height minus content height, where
 * the top shows, up to 0 at the bottom; in the page view x goes down by one page width per page.
 * Drags and jumps move the content at once, while bounces, timed scrolls and page turns advance
 * through step, so a test has to step before it looks at their result.
 */
#include "platform/ui/ScrollView.h"

#include "platform/ui/Button.h"
#include "platform/ui/PageView.h"
#include "platform/ui/UiFixture.h"

namespace {

using namespace ui;

// A 200 x 300 view at (100, 100) over 200 x 1000 of content, with a button near the top.
class Scrolling : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        view = ScrollView::create({200, 300});
        view->setPosition(100, 100);
        view->setInnerContainerSize({200, 1000});
        button = std::make_shared<Button>();
        button->setContentSize({200, 100});
        button->setAnchorPoint({0, 0});
        // With the content at -700 the button covers y 250 to 350 in the scene: it starts at 100 +
        // 850 - 700 and is 100 high.
        button->setPosition(0, 850);
        view->innerContainer().addChild(button);
        scene->addChild(view);
        view->addScrollListener([this](ScrollView&, ScrollEvent e) {
            // Scrolling events are left out so that the tests can compare the remaining ones
            // exactly.
            if (e != ScrollEvent::Scrolling) {
                events.push_back(e);
            }
        });
        button->addTouchEventListener([this](Widget&, engine::TouchPhase p) { buttonPhases.push_back(p); });
    }
    double y() const { return view->innerContainerPosition().y; }
    // A drag in small steps, as a finger moves.
    void drag(engine::Vec2 from, double dy, int steps) {
        // The finger stays down afterwards; the caller lifts it. The points are reckoned from the
        // start, not from the previous point, so the last one lies the full dy away.
        touch(from);
        for (int i = 1; i <= steps; ++i) {
            move(from + engine::Vec2{0, dy * i / steps});
        }
    }

    ScrollViewPtr view;
    ButtonPtr button;
    std::vector<ScrollEvent> events;
    std::vector<engine::TouchPhase> buttonPhases;
};

TEST_F(Scrolling, ADragThatBeginsOnAButtonIsTakenOverAndMovesTheContent) {
    EXPECT_EQ(y(), -700) << "the content starts at its top";
    drag({200, 350}, 100, 10);
    EXPECT_TRUE(view->isDragging());
    // The move that passes the threshold takes the touch from the button and moves the content.
    EXPECT_EQ(buttonPhases, (std::vector{engine::TouchPhase::Began, engine::TouchPhase::Moved,
                                         engine::TouchPhase::Cancelled}));
    // The full 100 counts, including the part covered before the view took over.
    EXPECT_EQ(y(), -700 + 100);
    lift({200, 450});
    EXPECT_EQ(buttonPhases.back(), engine::TouchPhase::Cancelled) << "the lift no longer reaches the button";
    EXPECT_EQ(events.front(), ScrollEvent::DragBegan);
    EXPECT_EQ(std::count(events.begin(), events.end(), ScrollEvent::DragMoved), 10);
    EXPECT_EQ(events.back(), ScrollEvent::DragEnded);
    EXPECT_FALSE(view->isEnterEdge());

    // A tap on the button stays a tap.
    buttonPhases.clear();
    touch({200, 350});
    // A distance of 5 (3 and 4 along the axes) stays under the drag threshold.
    move({203, 354});
    lift({203, 354});
    EXPECT_EQ(buttonPhases.back(), engine::TouchPhase::Ended);
}

TEST_F(Scrolling, PullingPastAnEdgeBouncesBackAndTellsWhichEdge) {
    // Down past the top.
    drag({200, 200}, -60, 6);
    EXPECT_TRUE(view->isEnterEdge());
    EXPECT_EQ(y(), -760);
    // Cleared before the lift so that the list compared below starts with DragEnded.
    events.clear();
    lift({200, 140});
    EXPECT_TRUE(view->isAutoScrolling());
    step(ScrollView::kBounceTime / 2);
    EXPECT_GT(y(), -760);
    EXPECT_TRUE(view->isEnterEdge());
    // Together with the half before, this is 1.5 bounce times: the excess must not carry the
    // content past -700.
    step(ScrollView::kBounceTime);
    EXPECT_EQ(y(), -700);
    EXPECT_FALSE(view->isEnterEdge());
    EXPECT_EQ(events,
              (std::vector{ScrollEvent::DragEnded, ScrollEvent::ScrollToTop, ScrollEvent::BounceTop}));

    // Up past the bottom.
    view->jumpToBottom();
    events.clear();
    // The bottom limit is 0, so the content hangs 40 above it until the bounce.
    drag({200, 200}, 40, 4);
    lift({200, 240});
    step(1);
    EXPECT_EQ(y(), 0);
    EXPECT_EQ(events.back(), ScrollEvent::BounceBottom);

    // Without bounce the content stops at the edge and says so once.
    view->setBounceEnabled(false);
    view->jumpToTop();
    events.clear();
    drag({200, 200}, -50, 5);
    EXPECT_EQ(y(), -700);
    EXPECT_FALSE(view->isEnterEdge());
    lift({200, 150});
    EXPECT_EQ(std::count(events.begin(), events.end(), ScrollEvent::BounceTop), 0);
}

TEST_F(Scrolling, ScrollingToAPercentTakesItsTimeAndJumpsTakeNone) {
    view->scrollToPercentVertical(100, 0.5, false);
    // Without attenuation, half the time is half the way from -700 to 0.
    step(0.25);
    EXPECT_DOUBLE_EQ(y(), -350);
    step(0.25);
    EXPECT_EQ(y(), 0);
    EXPECT_EQ(events.back(), ScrollEvent::ScrollToBottom);
    // Attenuated: 1 - (1 - t)^3 of the way, 7/8 at half the time.
    view->scrollToPercentVertical(0, 0.5, true);
    step(0.25);
    EXPECT_DOUBLE_EQ(y(), -700 * 0.875);
    step(0.25);
    EXPECT_EQ(y(), -700);
    EXPECT_FALSE(view->isAutoScrolling());

    events.clear();
    view->jumpToPercentVertical(0);
    EXPECT_EQ(y(), -700);
    view->jumpToBottom();
    EXPECT_EQ(y(), 0);
    EXPECT_TRUE(events.empty());

    // Growing the content keeps what the view shows at the top.
    view->jumpToTop();
    // The top limit becomes 300 - 1200 = -900.
    view->setInnerContainerSize({200, 1200});
    EXPECT_EQ(y(), -900);
    // The container does not get smaller than the view: a height of 10 is raised to 300, and both
    // limits fall together at 0.
    view->setInnerContainerSize({200, 10});
    EXPECT_EQ(view->innerContainerSize(), (engine::Size{200, 300}));
    EXPECT_EQ(y(), 0);
}

class Pages : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        pages = PageView::create({300, 200});
        for (int i = 0; i < 3; ++i) {
            pages->addPage(Panel::create());
        }
        scene->addChild(pages);
        pages->addTurnListener([this](PageView&, std::size_t i) { turns.push_back(i); });
    }
    void swipe(double dx) {
        touch({150, 100});
        move({150 + dx / 2, 100});
        move({150 + dx, 100});
        lift({150 + dx, 100});
        // The extra 0.01 makes sure the turn has ended before the checks.
        step(PageView::kTurnTime + 0.01);
    }

    PageViewPtr pages;
    std::vector<std::size_t> turns;
};

TEST_F(Pages, ASwipeOfMoreThanAQuarterTurnsOnePageAndTellsTheIndex) {
    EXPECT_EQ(pages->pages()[2]->position().x, 600);
    // A quarter of the 300 width is 75: a swipe of 100 turns the page, one of 60 does not.
    swipe(-100);
    EXPECT_EQ(pages->currentPageIndex(), 1u);
    EXPECT_EQ(pages->innerContainerPosition().x, -300);
    swipe(-60);
    EXPECT_EQ(pages->currentPageIndex(), 1u) << "a fifth of the width goes back";
    swipe(-100);
    swipe(-100);
    EXPECT_EQ(pages->currentPageIndex(), 2u) << "no page after the last";
    // Two thirds of the width still turns only one page.
    swipe(200);
    EXPECT_EQ(pages->currentPageIndex(), 1u);
    EXPECT_EQ(turns, (std::vector<std::size_t>{1, 2, 1}));

    pages->scrollToPage(0);
    step(PageView::kTurnTime);
    pages->setCurrentPageIndex(2);
    EXPECT_EQ(turns, (std::vector<std::size_t>{1, 2, 1, 0})) << "a jump tells nothing";
    // The current page was the last one, so the index steps back to the new last page.
    pages->removePageAtIndex(2);
    EXPECT_EQ(pages->currentPageIndex(), 1u);
}

} // namespace
