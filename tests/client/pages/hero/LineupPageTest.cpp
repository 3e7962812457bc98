// The line-up tab against the loopback server: what drags, picks and saves send, in order;
// the refusals; and the touches that must not act.

#include "HeroPagesFixture.h"
#include "client/Session.h"
#include "client/pages/bag/BagOperationPage.h"
#include "platform/engine/Touch.h"
#include "support/loopback/LoopbackClient.h"

#include <functional>

#include <heroinfo.pb.h>

namespace {

using Lines = std::vector<std::string>;

// The flow table reaches the fixture through a LineupPageTest reference, which can't touch
// protected members from a test body, so these two helpers are for direct calls within a test
// only.
class LineupPageTest : public test::HeroPagesTest {
protected:
    std::optional<InstanceId> at(int position) const { return lineup().heroAt(position); }

    // Every widget stands on one of the six places.
    void expectAllInPlace() {
        // Positions count from 1, so the last one is kPositions itself.
        for (int position = 1; position <= clsLineupPage::kPositions; ++position) {
            const ui::Widget* widget = lineup().positionWidget(position);
            // The widget's position is relative to its parent, while centre gives the point in
            // world space, so it is converted before the two are compared.
            EXPECT_EQ(widget->parent()->convertToWorldSpace(widget->position()), centre(position))
                << "the widget at position " << position << " is off its place";
            // A widget back on its place but still enlarged or shrunk counts as unsettled too.
            EXPECT_EQ(widget->scaleX(), 1);
        }
    }
};

// One row of the table: act plays the touches, then the requests and tips must match in full and
// in order. An empty list means that none at all may appear.
struct Flow {
    const char* what;
    std::function<void(LineupPageTest&)> act;
    Lines sent;
    std::vector<TipId> tips;
};

TEST_F(LineupPageTest, DragsPicksAndSavesSendExactlyThis) {
    using T = LineupPageTest;
    const Flow flows[] = {
        {"a drag onto an empty position, then leaving the tab",
         [](T& t) {
             // The formation request lists position:partner pairs and leaves out empty positions.
             // Partner 12 goes from 2 to 5, so 2 is missing and 5:12 comes last.
             t.drag(2, 5);
             t.tapTab("btn_zhenrong");
         },
         {"heroFormationRequest 1:11 3:13 5:12"},
         {}},
        {"two swaps that cancel out, then leaving",
         [](T& t) {
             // The second swap restores 2:12 3:13, so there is no difference left to save.
             t.drag(2, 3);
             t.drag(2, 3);
             t.tapTab("btn_zhenrong");
         },
         {},
         {}},
        {"a drop between positions falls back",
         [](T& t) {
             t.dragTo(2, {320, 620});
             t.tapTab("btn_zhenrong");
         },
         {},
         {}},
        {"a drop on its own position falls back",
         [](T& t) {
             // The drop point is 60 away from the centre, which still counts as position 2.
             t.dragTo(2, t.centre(2) + engine::Vec2{0, 60});
             t.tapTab("btn_zhenrong");
         },
         {},
         {}},
        {"leaving without a change", [](T& t) { t.tapTab("btn_zhenrong"); }, {}, {}},
        {"a change moves all the gear to the new partner before the save",
         [](T& t) {
             // Both pieces 31 and 32 travel in one msgEquip, but each treasure needs its own
             // request. The formation follows with 14 in the place of 12.
             t.tapPosition(2);
             t.pick(kC, "btn_genghuan");
         },
         {"msgEquip 31,32 -> 14", "treasureEquip 41 -> 14", "treasureEquip 42 -> 14",
          "heroFormationRequest 1:11 2:14 3:13"},
         {}},
        {"a take-off takes each piece off before the save",
         [](T& t) {
             // Unlike a change, a take-off sends one request for each piece of gear as well as for
             // each treasure. Position 2 then drops out of the formation.
             t.tapPosition(2);
             t.pick(kA, "btn_xiazhen");
         },
         {"msgUnEquip 31", "msgUnEquip 32", "treasureUnEquip 41", "treasureUnEquip 42",
          "heroFormationRequest 1:11 3:13"},
         {}},
        {"a put-on of an empty position",
         [](T& t) {
             t.tapPosition(4);
             t.pick(kE, "btn_shangzhen");
         },
         {"heroFormationRequest 1:11 2:12 3:13 4:16"},
         {}},
        {"a partner of a team member's family is refused",
         [](T& t) {
             // The refusal comes from the client: nothing is sent, and the picker stays open for
             // another choice.
             t.tapPosition(4);
             t.pick(kD, "btn_shangzhen");
             EXPECT_TRUE(t.pickerOpen());
         },
         {},
         {clsBagOperationPage::kTipSameFamily}},
        {"the lead stays",
         [](T& t) {
             t.tapPosition(1);
             EXPECT_FALSE(t.pickerOpen());
         },
         {},
         {clsLineupPage::kTipLeadStays}},
        {"a short drag onto another position swaps, then opens the picker for the touched partner",
         [](T& t) {
             // The swap gives 2:13 3:12 first. The picker then belongs to partner 12, now at 3, so
             // the replacement 14 lands at 3 and takes over the gear of 12.
             t.drag(2, 3, 3);
             t.pick(kC, "btn_genghuan");
         },
         {"msgEquip 31,32 -> 14", "treasureEquip 41 -> 14", "treasureEquip 42 -> 14",
          "heroFormationRequest 1:11 2:13 3:14"},
         {}},
        {"closing the screen after a swap saves it",
         [](T& t) {
             t.drag(3, 6);
             t.tapTab("btn_zhuye");
         },
         {"heroFormationRequest 1:11 2:12 6:13"},
         {}},
    };
    for (const Flow& flow : flows) {
        SCOPED_TRACE(flow.what);
        // Every flow begins from a new start, so its expected lists hold nothing from the flow
        // before.
        start();
        flow.act(*this);
        EXPECT_EQ(sent(), flow.sent);
        std::vector<TipId> tips;
        for (const test::ShownTip& tip : bed.tips()) {
            tips.push_back(tip.id);
        }
        EXPECT_EQ(tips, flow.tips);
    }
}

TEST_F(LineupPageTest, TheServerTakesTheSaveAndThePushRedrawsTheTab) {
    start();
    tapPosition(4);
    pick(kE, "btn_shangzhen");
    deliverSave();
    // Relies on the partner put on being the last hero in the server's save.
    EXPECT_EQ(server->save().heroes.back().postion(), 4);
    EXPECT_EQ(at(4), kE);
    EXPECT_EQ(lineup().curHeroNum(), 4);
    EXPECT_EQ(bed.text(positionPath(lineup(), 4) + "/lba_shangzhendengji"), "10");
    EXPECT_TRUE(bed.isShown(positionPath(lineup(), 4) + "/img_shangzhenhuoban"));
    EXPECT_FALSE(bed.isShown(positionPath(lineup(), 5) + "/img_shangzhenhuoban"));
}

// Checks the server's own record instead of the client's requests. The formation request is sent
// after the gear, so once it has arrived the four gear requests must already be recorded.
TEST_F(LineupPageTest, TheServerRecordsTheGearRequestsInOrder) {
    start();
    tapPosition(2);
    pick(kA, "btn_xiazhen");
    ASSERT_TRUE(server->expect("heroFormationRequest"));
    EXPECT_EQ(server->gearRequests(),
              (Lines{"msgUnEquip 31", "msgUnEquip 32", "treasureUnEquip 41", "treasureUnEquip 42"}));
}

TEST_F(LineupPageTest, EveryOpenPositionFilledRefusesAnEmptyOneButNotAFilledOne) {
    // This start opens only three positions, and the three partners fill them. Position 5 is
    // therefore refused with a tip, while 2 can still be tapped for a change.
    start(1);
    ASSERT_EQ(lineup().maxHeroNum(), 3);
    tapPosition(5);
    ASSERT_EQ(bed.tips().size(), 1U);
    EXPECT_EQ(bed.tips().front().id, clsLineupPage::kTipPositionsFull);
    EXPECT_FALSE(pickerOpen());
    tapPosition(2);
    EXPECT_TRUE(pickerOpen());
}

TEST_F(LineupPageTest, AnUnsavedSwapSurvivesAPlayerPush) {
    start();
    drag(2, 5);
    // A level change of a member: the record refreshes the screen, which resets the tab.
    pushHeroes([&](HeroBagMsg& bag) { test::addHero(bag, kB, types[kB], 3, 9); });
    bed.advance(0.5);
    EXPECT_EQ(at(5), kA);
    EXPECT_EQ(at(2), std::nullopt);
    EXPECT_EQ(bed.text(positionPath(lineup(), 3) + "/lba_shangzhendengji"), "9");
    // Leaving must still send the swap, which proves it was kept as an unsaved change and not just
    // left on the screen.
    tapTab("btn_zhenrong");
    EXPECT_EQ(sent(), Lines{"heroFormationRequest 1:11 3:13 5:12"});
}

TEST_F(LineupPageTest, ACancelledTouchFallsBackAndOpensNothing) {
    start();
    engine::TouchDispatcher& touch = engine::director().touch();
    const engine::Vec2 from = centre(2), to = centre(3);
    touch.touchBegan(from);
    touch.touchMoved({(from.x + to.x) / 2, (from.y + to.y) / 2});
    // The touch rests on the centre of position 3 when it is cancelled, where a normal release
    // would have swapped the two.
    touch.touchMoved(to);
    touch.touchCancelled();
    bed.advance(0.5);
    EXPECT_EQ(at(2), kA);
    EXPECT_EQ(at(3), kB);
    EXPECT_FALSE(pickerOpen());
    expectAllInPlace();
    tapTab("btn_zhenrong");
    EXPECT_EQ(sent(), Lines{});
}

TEST_F(LineupPageTest, ASecondTouchWhileADragSettlesIsIgnored) {
    start();
    engine::TouchDispatcher& touch = engine::director().touch();
    const engine::Vec2 from = centre(1), to = centre(6);
    // Returns without waiting for the swap to settle, which leaves room for the second touch.
    touchPath(2, centre(3), 10);
    // The swap settles over 0.1 s; the lead is touched before, and dragged to 6 after it.
    touch.touchBegan(from);
    bed.advance(0.05);
    // Ten moves of 0.02 s take 0.2 s, so most of this path runs after the settling is over. A
    // touch that began too early must stay ignored to its end, not just until the widgets rest.
    for (int i = 1; i <= 10; ++i) {
        const double t = i / 10.0;
        touch.touchMoved({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        bed.advance(0.02);
    }
    touch.touchEnded(to);
    bed.advance(0.5);
    EXPECT_EQ(at(1), kLead);
    // The first drag still completes: kA and kB have changed places.
    EXPECT_EQ(at(2), kB);
    EXPECT_EQ(at(3), kA);
    EXPECT_EQ(at(6), std::nullopt);
    expectAllInPlace();
}

TEST_F(LineupPageTest, APickerLeftOpenAfterTheScreenWentCallsNothing) {
    start();
    tapPosition(4);
    ASSERT_TRUE(pickerOpen());
    // The picker outlives the screen that opened it, so its button is pressed below when there is
    // no line-up left to change.
    screen_->destroy();
    screen_.reset();
    bed.advance(0.5);
    pick(kE, "btn_shangzhen");
    EXPECT_FALSE(pickerOpen());
    EXPECT_EQ(sent(), Lines{});
}

TEST_F(LineupPageTest, AScreenThatGoesWithTheSessionSavesNothingAndRaisesNoAlert) {
    start();
    drag(2, 5);
    // Closing the screen with a swap pending normally saves it. The connection has to go first, so
    // that the close finds no session to send through.
    net.reset(); // as the way back to login leaves it
    bed.clearTips();
    screen_->destroy();
    screen_.reset();
    bed.advance(0.5);
    EXPECT_TRUE(bed.tips().empty()) << "the network alert came up";
}

TEST_F(LineupPageTest, ARefusedSaveShowsItsTipAndTheNextResetBringsTheServersLineupBack) {
    start();
    // Keeps the server from answering by itself, so the refusal sent below is the only response.
    server->silent(true);
    drag(2, 5);
    tapTab("btn_zhenrong");
    ASSERT_TRUE(server->expect("heroFormationRequest"));
    heroFormationResponse refusal;
    // The error id of the response is the id of the tip that the client shows.
    refusal.set_errorid(clsBagOperationPage::kTipSameFamily);
    ASSERT_TRUE(server->send("heroFormationResponse", refusal));
    deliverSave();
    ASSERT_EQ(bed.tips().size(), 1U);
    EXPECT_EQ(bed.tips().front().id, clsBagOperationPage::kTipSameFamily);
    // Opening the tab again resets it from the recorded line-up, which the refused save never
    // changed, so kA is back at 2.
    tapTab("btn_buzhen");
    EXPECT_EQ(at(2), kA);
    EXPECT_EQ(at(5), std::nullopt);
}

} // namespace
