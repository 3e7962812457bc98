// The sign-in and festival pages against the loopback game server: the days shown for the
// claimed count, the frame's preview, a claim counted by the server and its rewards popped, a
// refusal, the festival's window, and closing by a tap outside.

#include "AwardFixture.h"
#include "CH/ch_activity/EventWindows.h"
#include "CH/ch_activity/LoginAward.h"
#include "CH/ch_activity/NewYear.h"
#include "client/SendMsg.h"
#include "client/pages/PageManager.h"
#include "client/pages/award/LoginAwardPage.h"
#include "client/pages/award/NewYearAwardPage.h"
#include "client/user/ClientUser.h"
#include "client/utils/LabelText.h"
#include "client/utils/Lookup.h"
#include "client/utils/icon/IconCards.h"
#include "common/logic/define/FunctionPage.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"
#include "platform/engine/TestTouch.h"
#include "platform/host/core/Clock.h"

#include <gmock/gmock.h>

#include <other.pb.h>

namespace {

using ::testing::ElementsAreArray;

const std::vector<std::string> kDayList = {"pnl_root", "slv_day"};

// One row as the player sees it. The defaulted comparison checks all four fields, and the stream
// operator makes a failed list comparison readable.
struct DayRow {
    int day = 0;
    bool stamped = false;
    bool claimable = false;
    bool lit = false;

    friend bool operator==(const DayRow&, const DayRow&) = default;
    friend std::ostream& operator<<(std::ostream& out, const DayRow& row) {
        return out << "{day " << row.day << (row.stamped ? " stamped" : "")
                   << (row.claimable ? " claimable" : "") << (row.lit ? " lit" : "") << "}";
    }
};

class DayAwardPageTest : public test::AwardTest {
protected:
    using AwardTest::AwardTest;

    // Reads the rows from the widgets and not from the user's data, so a page that was not redrawn
    // shows up as a mismatch. A page that isn't open gives an empty list. The day's label must
    // hold a number, since std::stoi throws on other text.
    std::vector<DayRow> shownRows(int tag) const {
        std::vector<DayRow> shown;
        for (engine::Node* row : rows(tag, kDayList)) {
            DayRow seen;
            seen.day = std::stoi(textOf(*getwidget(row, {"lba_day"})));
            seen.stamped = getwidget(row, {"img_yilingqu"})->isVisible();
            seen.claimable = getwidget(row, {"btn_lingqu"})->isVisible();
            // Lit is read from the child count of the name background: exactly two children mean
            // lit, any other number means not.
            seen.lit = getwidget(row, {"img_nameBG"})->children().size() == 2;
            shown.push_back(seen);
        }
        return shown;
    }
    static std::string textOf(const engine::Node& label) { return labelString(label).value_or(""); }
    // The button of the row of that day.
    engine::Node* claimButton(int tag, int day) const {
        // The row is found by its label and not by position, because the window can start at a
        // later day: with five days claimed, day 6 is the second row. A day outside the window
        // gives null.
        for (engine::Node* row : rows(tag, kDayList)) {
            if (textOf(*getwidget(row, {"lba_day"})) == std::to_string(day)) {
                return getwidget(row, {"btn_lingqu"});
            }
        }
        return nullptr;
    }
};

struct WindowCase {
    int claimed;
    bool today;
    std::vector<DayRow> rows;
};

// Builds the expected rows for first to last, both included. For example, daysFrom(5, 11, 5, 6, 6)
// makes seven rows: day 5 stamped, day 6 claimable and lit, days 7 to 11 plain. Days before the
// window are left out even though they are claimed. An empty claimable equals no day, so no row
// then offers its button.
std::vector<DayRow> daysFrom(int first, int last, int claimed, int lit, std::optional<int> claimable) {
    std::vector<DayRow> made;
    for (int day = first; day <= last; ++day) {
        made.push_back({day, day <= claimed, claimable == day, day == lit});
    }
    return made;
}

TEST_F(DayAwardPageTest, TheSignInWindowFollowsTheClaimedDays) {
    // The window starts at the last claimed day, or at day 1 when nothing is claimed, and runs for
    // seven days unless day 60 cuts it short: 58 claimed leaves only 58 to 60. The light stands on
    // the next day to claim, but stays on the last claimed day once today's claim is made, and
    // then no row is claimable.
    const WindowCase cases[] = {
        {0, false, daysFrom(1, 7, 0, 1, 1)},
        {5, false, daysFrom(5, 11, 5, 6, 6)},
        {5, true, daysFrom(5, 11, 5, 5, std::nullopt)},
        {58, false, daysFrom(58, 60, 58, 59, 59)},
        {60, true, daysFrom(60, 60, 60, 60, std::nullopt)},
    };
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    for (const WindowCase& window : cases) {
        SCOPED_TRACE(window.claimed);
        // Both fields are set on the client before the page opens, and the page is destroyed after
        // each case, so the next one is drawn from its own values.
        g_User.loginAwardCount = window.claimed;
        g_User.isGetLoginRewardToday = window.today;
        ASSERT_NE(openPage(kTagLoginAwardPage), nullptr);
        EXPECT_THAT(shownRows(kTagLoginAwardPage), ElementsAreArray(window.rows));
        GetPageManager().destroyPage(kTagLoginAwardPage);
    }
}

TEST_F(DayAwardPageTest, TheFramePreviewsItsPartnerWhileItPulses) {
    // An empty preview means both that the frame stands still and that a tap on it opens nothing.
    struct FrameCase {
        int tag;
        int claimed;
        std::string texture;
        std::optional<int> preview;
    };
    // Seven and eight claimed days lie on either side of the sign-in page's change of frame. The
    // festival page keeps one frame and one preview at both of its counts.
    const FrameCase cases[] = {
        {kTagLoginAwardPage, 7, clsLoginAwardPage::kFirstWeekFrame, 40600},
        {kTagLoginAwardPage, 8, clsLoginAwardPage::kLaterFrame, std::nullopt},
        {kTagNewYearAwardPage, 0, "res/UI/xinnianjiangli/img_biaotiBG.png", 30800},
        {kTagNewYearAwardPage, 9, "res/UI/xinnianjiangli/img_biaotiBG.png", 30800},
    };
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    std::vector<int> previews;
    // A recorder stands in for the hero card's opener, so a tap leaves a number to compare instead
    // of opening a card. A missing type is recorded as 0, which matches none of the expected
    // previews.
    const auto previous =
        std::exchange(iconCardOpeners().heroInfo, [&previews](const HeroInfoArgs& args, int) {
            previews.push_back(args.type.value_or(0));
        });
    for (const FrameCase& frame : cases) {
        SCOPED_TRACE(std::to_string(frame.tag) + " at " + std::to_string(frame.claimed));
        // Both counts take the case's value, so the loop needs no branch for the page under test.
        g_User.loginAwardCount = frame.claimed;
        g_User.newYearAwardCount = frame.claimed;
        ASSERT_NE(openPage(frame.tag), nullptr);
        const std::string path = std::to_string(frame.tag) + "/pnl_bg/pnl_root/img_waikuang";
        EXPECT_EQ(bed.texture(path), frame.texture);
        EXPECT_EQ(bed.find(path)->numberOfRunningActions() > 0, frame.preview.has_value()) << "the pulse";
        // Emptied just before the tap, so the comparison below covers this tap alone: one entry
        // when a preview is due, none otherwise.
        previews.clear();
        pause();
        bed.tap(path);
        EXPECT_EQ(previews, frame.preview ? std::vector<int>{*frame.preview} : std::vector<int>{});
        GetPageManager().destroyPage(frame.tag);
    }
    iconCardOpeners().heroInfo = previous;
}

// The server's save starts with five claimed days, which makes day 6 the one to claim.
class SignInClaimTest : public DayAwardPageTest {
protected:
    SignInClaimTest()
        : DayAwardPageTest([](loopback::PlayerSave& save) { save.playerinfo->set_loginawardcount(5); }) {}
};

TEST_F(SignInClaimTest, AClaimIsCountedByTheServerAndTheDayIsRedrawnWithItsRewardsPopped) {
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    // Read after login and before the claim, so the later check measures only what the claim adds.
    const std::int64_t gems = g_User.gem.value_or(0);
    ASSERT_NE(openPage(kTagLoginAwardPage), nullptr);
    engine::Node* button = claimButton(kTagLoginAwardPage, 6);
    ASSERT_NE(button, nullptr);
    bed.clearAudio();
    pause();
    ASSERT_TRUE(engine::tapNode(*button).reached);
    // The count going from 5 to 6 tells that the answer has arrived; the short advance after it
    // gives the page time to redraw.
    ASSERT_TRUE(settle([] { return g_User.loginAwardCount == 6; }));
    bed.advance(0.1);

    EXPECT_EQ(server.applied("loginAwardRequest"), 1);
    EXPECT_EQ(g_User.isGetLoginRewardToday, true);
    EXPECT_EQ(g_User.gem, gems + ch_getLoginAward(6)->front().count) << "the day's gems credited";
    EXPECT_THAT(shownRows(kTagLoginAwardPage), ElementsAreArray(daysFrom(6, 12, 6, 6, std::nullopt)))
        << "the window starts at the last claimed day";
    // The pop-ups need time to play before they are counted. One sound is expected for each reward
    // of day 6.
    bed.advance(3);
    EXPECT_EQ(awardsShown(), ch_getLoginAward(6)->size());
}

TEST_F(SignInClaimTest, ARefusedClaimShowsItsTipAndLeavesThePageAsItWas) {
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    ASSERT_NE(openPage(kTagLoginAwardPage), nullptr);
    engine::Node* button = claimButton(kTagLoginAwardPage, 6);
    ASSERT_NE(button, nullptr);
    pause();
    ASSERT_TRUE(engine::tapNode(*button).reached);
    // The first claim succeeds and uses up today's turn, which sets up the refusal of the second.
    ASSERT_TRUE(settle([] { return g_User.loginAwardCount == 6; }));
    const std::vector<DayRow> before = shownRows(kTagLoginAwardPage);
    // The first claim's pop-ups play out before the audio is cleared; otherwise their sounds would
    // be counted against the refused claim.
    bed.advance(3);
    bed.clearAudio();
    bed.clearTips();

    // Sent directly because the page offers no claimable row after today's claim, so there is no
    // button left to tap.
    sendMsg("loginAwardRequest", loginAwardRequest{}, "loginAwardResponse");
    ASSERT_TRUE(settle([this] { return tipShown(40000); }));
    bed.advance(3);
    EXPECT_EQ(g_User.loginAwardCount, 6);
    EXPECT_EQ(shownRows(kTagLoginAwardPage), before);
    EXPECT_EQ(awardsShown(), 0u);
}

TEST_F(DayAwardPageTest, TheFestivalServerClaimsOnlyInsideItsWindow) {
    struct TimeCase {
        CalendarRecord at;
        std::optional<int> tip;
    };
    // The refusals first: they leave the server's count as it was for the claim.
    const TimeCase cases[] = {
        {{2015, 2, 27, 0, 0, 0}, clsNewYearAwardPage::kTipEnded},
        {{2015, 2, 15, 23, 59, 59}, clsNewYearAwardPage::kTipNotStarted},
        {{2015, 2, 20, 12, 0, 0}, std::nullopt},
    };
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    for (const TimeCase& time : cases) {
        SCOPED_TRACE(time.at);
        const double now = localSeconds(time.at).value();
        // The clock is frozen: the lambda holds its own copy of the time, so advancing the bed
        // does not move the calendar.
        const host::ClockSource previous = host::setCalendarClock([now] { return now; });
        ASSERT_NE(openPage(kTagNewYearAwardPage), nullptr);
        bed.clearTips();
        pause();
        // Day 1 offers its button at all three times, so what differs is the answer to the tap and
        // not the page.
        ASSERT_TRUE(engine::tapNode(*claimButton(kTagNewYearAwardPage, 1)).reached);
        if (time.tip) {
            ASSERT_TRUE(settle([this, &time] { return tipShown(*time.tip); }));
            // A count that was never set reads as nothing claimed.
            EXPECT_EQ(g_User.newYearAwardCount.value_or(0), 0);
        } else {
            ASSERT_TRUE(settle([] { return g_User.newYearAwardCount == 1; }));
            EXPECT_THAT(shownRows(kTagNewYearAwardPage),
                        ElementsAreArray(daysFrom(1, 11, 1, 1, std::nullopt)));
        }
        host::setCalendarClock(previous);
        GetPageManager().destroyPage(kTagNewYearAwardPage);
    }
}

TEST_F(DayAwardPageTest, ATapOutsideTheListClosesThePageAfterItsExit) {
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    const std::string page = std::to_string(kTagLoginAwardPage) + "/pnl_bg/";
    // A corner of the window, which only the root covers; the card's title, which takes no
    // touch of its own past the first week.
    g_User.loginAwardCount = 8;
    const std::function<void()> taps[] = {
        [] {
            engine::TouchDispatcher& touch = engine::director().touch();
            // The point is given as raw coordinates, since no widget below the root lies there to
            // be named. Beginning and ending at the same point makes it a tap.
            touch.touchBegan({5, 5});
            touch.touchEnded({5, 5});
        },
        [this, &page] { bed.tap(page + "pnl_root/img_waikuang"); },
    };
    for (const auto& tapOutside : taps) {
        ASSERT_NE(openPage(kTagLoginAwardPage), nullptr);
        pause();
        // The half second that follows is longer than the whole exit checked below, so a tap on
        // the list that wrongly closed the page would be noticed.
        ASSERT_TRUE(bed.tap(page + "pnl_root/slv_day"));
        bed.advance(0.5);
        ASSERT_NE(GetPageManager().getPage(kTagLoginAwardPage), nullptr) << "a tap on the list stays";
        pause();
        tapOutside();
        // The exit is caught on both sides: the page is still there 0.1 after the tap and gone by
        // 0.3.
        bed.advance(0.1);
        EXPECT_NE(GetPageManager().getPage(kTagLoginAwardPage), nullptr) << "the card is still fading";
        bed.advance(0.2);
        EXPECT_EQ(GetPageManager().getPage(kTagLoginAwardPage), nullptr);
    }
}

TEST_F(DayAwardPageTest, TheFeaturePageIdsOpenTheFestivalAndTheTopUpPages) {
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    for (const auto& [feature, tag] :
         {std::pair{FunctionPage::NewYearAward, kTagNewYearAwardPage},
          std::pair{FunctionPage::rechargeLimitTime, kTagRechargeLimitTimePage}}) {
        SCOPED_TRACE(tag);
        GetPageManager().showFunctionPage(feature);
        bed.advance(0.5);
        // The list must match exactly, so the feature has to open its page and no other. Each page
        // is destroyed before the next feature for the same reason.
        EXPECT_EQ(bed.pageTags(), std::vector<int>{tag});
        GetPageManager().destroyPage(tag);
    }
}

} // namespace
