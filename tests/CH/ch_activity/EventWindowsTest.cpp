#include "CH/ch_activity/NewYear.h"
#include "CH/ch_activity/Turntable.h"
#include "platform/host/core/Clock.h"

#include <ctime>
#include <gtest/gtest.h>

namespace {

double secondsOf(const CalendarRecord& moment) {
    std::tm fields{};
    fields.tm_year = moment.year - 1900;
    fields.tm_mon = moment.month - 1;
    fields.tm_mday = moment.day;
    fields.tm_hour = moment.hour;
    fields.tm_min = moment.min;
    fields.tm_sec = moment.sec;
    fields.tm_isdst = -1;
    return host::fromLocalTime(fields).value();
}

// What the hub does with a window: both ends in the device's zone, ends inclusive.
bool open(const EventWindow& window, double now) {
    return secondsOf(window.start) <= now && now <= secondsOf(window.end);
}

} // namespace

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
    EXPECT_FALSE(open(window, start - 1));
    EXPECT_TRUE(open(window, start));
    EXPECT_TRUE(open(window, end));
    EXPECT_FALSE(open(window, end + 1));

    // The same calendar records are eight hours later on a device on UTC.
    host::setTimeZone("UTC0");
    EXPECT_FALSE(open(window, start + 8 * 3600 - 1));
    EXPECT_TRUE(open(window, start + 8 * 3600));
    EXPECT_TRUE(open(window, end + 8 * 3600));
    EXPECT_FALSE(open(window, end + 8 * 3600 + 1));
    host::setTimeZone("CST-8");
}
