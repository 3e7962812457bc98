/*
 * Checks the fixed dates of three events and the test of a moment against a window. The records
 * carry no zone, so the answer depends on the device's zone at the time of the call. That zone is
 * shared state, which the second test changes and sets back.
 */
#include "CH/ch_activity/EventWindows.h"

#include "CH/ch_activity/NewYear.h"
#include "CH/ch_activity/Turntable.h"
#include "platform/host/core/Clock.h"

#include <gtest/gtest.h>

TEST(EventWindows, TheThreeWindowsIgnoreTheServerId) {
    EXPECT_EQ(ch_getNewyearTime(1), (EventWindow{{2015, 2, 16, 0, 0, 0}, {2015, 2, 26, 23, 59, 59}}));
    EXPECT_EQ(ch_getTruntableTime(1), (EventWindow{{2015, 2, 2, 18, 0, 0}, {2015, 2, 11, 11, 59, 59}}));
    EXPECT_EQ(ch_getGemTruntableTime(1), (EventWindow{{2015, 4, 9, 8, 0, 0}, {2015, 4, 15, 23, 59, 59}}));
    EXPECT_EQ(ch_getGemTruntableTime(7), ch_getGemTruntableTime(1));
}

TEST(EventWindows, OpenFromStartToTheEndSecondInTheDevicesZone) {
    host::setTimeZone("CST-8");
    const EventWindow window = ch_getGemTruntableTime(1);
    const double start = 1428537600; // 2015-04-09 08:00:00 in China
    const double end = 1429113599;   // 2015-04-15 23:59:59 in China
    // One second on either side of each end shows that both ends are inclusive.
    EXPECT_FALSE(inWindow(window, start - 1));
    EXPECT_TRUE(inWindow(window, start));
    EXPECT_TRUE(inWindow(window, end));
    EXPECT_FALSE(inWindow(window, end + 1));

    // The same calendar records are eight hours later on a device on UTC.
    host::setTimeZone("UTC0");
    // 08:00 in UTC comes 28800 seconds after 08:00 in China, so both ends move by 8 * 3600.
    EXPECT_FALSE(inWindow(window, start + 8 * 3600 - 1));
    EXPECT_TRUE(inWindow(window, start + 8 * 3600));
    EXPECT_TRUE(inWindow(window, end + 8 * 3600));
    EXPECT_FALSE(inWindow(window, end + 8 * 3600 + 1));
    // Keeps UTC from carrying over into later tests.
    host::setTimeZone("CST-8");
}
