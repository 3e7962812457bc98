// The event buttons' countdowns: the shown form, the windows at build time, and the end that
// hides a button for the rest of the hub's life.

#include "HubFixture.h"
#include "client/scene/main/EventCountdown.h"
#include "client/utils/game/GameGlobals.h"

#include <gtest/gtest.h>

namespace {

using test::HubTest;

TEST(CountdownText, HoursMinutesAndSecondsWithHoursPastTwoDigits) {
    struct Case {
        double seconds;
        const char* shown;
    };
    const Case cases[] = {
        {0, "00:00:00"},       {1, "00:00:01"},       {59.9, "00:00:59"},
        {61, "00:01:01"},      {3600, "01:00:00"},    {86399, "23:59:59"},
        {360000, "100:00:00"}, {363661, "101:01:01"}, {-5, "00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(countdownText(c.seconds), c.shown);
    }
}

class CountdownTest : public HubTest {};

// The top-up window ends 2015-04-15 23:59:59 local time.
constexpr CalendarRecord kHundredHoursBeforeTheEnd{2015, 4, 11, 19, 59, 59};

TEST_F(CountdownTest, ATopUpWindowCountsDownOnTheServerClockAndItsEndHidesTheButtonForGood) {
    setDeviceTime(kHundredHoursBeforeTheEnd);
    runHub();
    bed.advance(0.1);
    ASSERT_TRUE(bed.isShown("pnl_root/btn_chongzhihuodong"));
    EXPECT_EQ(bed.text("pnl_root/btn_chongzhihuodong/lba_time"), "100:00:00");
    EXPECT_FALSE(bed.isShown("pnl_root/btn_shuiguoji")) << "the wheels' windows are in February";

    // The countdown reads the server clock, which runs 30 s ahead of the device here.
    setServerAndClientDifferTime(30);
    bed.advance(0.1);
    EXPECT_EQ(bed.text("pnl_root/btn_chongzhihuodong/lba_time"), "99:59:30");

    setServerAndClientDifferTime(100 * 3600);
    bed.advance(0.1);
    EXPECT_FALSE(bed.isShown("pnl_root/btn_chongzhihuodong")) << "0 left hides the button";
    setServerAndClientDifferTime(0);
    bed.advance(0.1);
    EXPECT_FALSE(bed.isShown("pnl_root/btn_chongzhihuodong")) << "it does not come back";
}

TEST_F(CountdownTest, AWindowThatHasEndedOrNotBegunAtBuildTimeLeavesItsButtonHidden) {
    for (const CalendarRecord moment :
         {CalendarRecord{2015, 4, 16, 0, 0, 0}, CalendarRecord{2015, 4, 9, 7, 59, 59}}) {
        SCOPED_TRACE(moment);
        setDeviceTime(moment);
        runHub();
        bed.advance(0.1);
        EXPECT_FALSE(bed.isShown("pnl_root/btn_chongzhihuodong"));
    }
    setDeviceTime({2015, 4, 9, 8, 0, 0});
    runHub();
    bed.advance(0.1);
    EXPECT_TRUE(bed.isShown("pnl_root/btn_chongzhihuodong")) << "the start is inside the window";
}

TEST_F(CountdownTest, TheWheelsShowInTheirWindowsAndTheFestivalButtonOnTheServerClock) {
    setDeviceTime({2015, 2, 5, 12, 0, 0});
    runHub();
    bed.advance(0.1);
    EXPECT_TRUE(bed.isShown("pnl_root/btn_shuiguoji"));
    EXPECT_FALSE(bed.isShown("pnl_root/btn_shuiguoji2"));
    EXPECT_FALSE(bed.isShown("pnl_root/btn_xinnianjiangli"));

    // The festival (from 2015-02-16) is decided on the server clock.
    setServerAndClientDifferTime(11 * 86400);
    runHub();
    EXPECT_TRUE(bed.isShown("pnl_root/btn_xinnianjiangli"));
    EXPECT_FALSE(bed.isShown("pnl_root/btn_chongzhihuodong"));
}

} // namespace
