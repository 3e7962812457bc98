/*
 * Checks the rules whose values change on certain dates. Each table runs a rule at several local
 * moments with the calendar clock fixed, covering the hours just before and after a period. The
 * clock and the zone are shared state: the helper puts the clock back after each case but leaves
 * the zone at China's, and the last test handles both by hand.
 */
#include "CH/ch_activity/CrazyDrop.h"
#include "CH/ch_activity/FreeStamina.h"
#include "CH/ch_activity/Trials.h"
#include "FixedLocalDate.h"

#include <gtest/gtest.h>

namespace {

// Minutes and seconds stay 0 when the clock is set, so hour 23 means 23:00:00 and not the end of
// the day.
struct DatedCase {
    int year, month, day, hour;
    int expected;
};

template <typename Rule>
void expectByDate(Rule rule, std::initializer_list<DatedCase> cases) {
    for (const DatedCase& c : cases) {
        // This has to be a named object: it keeps the clock fixed while rule() runs and restores
        // it before the next case.
        test::FixedLocalDate date(c.year, c.month, c.day, c.hour);
        EXPECT_EQ(rule(), c.expected) << c.year << '-' << c.month << '-' << c.day << ' ' << c.hour << "h";
    }
}

} // namespace

TEST(FestivalDates, FreeStaminaMealGives75FromFebruary26ToMarch9Of2015) {
    // The year counts here, as days inside the period in 2014 and 2016 give the ordinary 50.
    expectByDate(ch_getFreeStaminaValue, {{2015, 2, 25, 23, 50},
                                          {2015, 2, 26, 0, 75},
                                          {2015, 3, 1, 12, 75},
                                          {2015, 3, 9, 23, 75},
                                          {2015, 3, 10, 0, 50},
                                          {2016, 2, 27, 12, 50},
                                          {2014, 3, 5, 12, 50}});
}

TEST(FestivalDates, CrazyDropDoublesOnAprilTenthAndEleventhOfAnyYear) {
    // Here the year does not count, and May 10 shows that the day alone is not enough.
    expectByDate(ch_getCrazyDropRewardTimes, {{2015, 4, 9, 23, 1},
                                              {2015, 4, 10, 0, 2},
                                              {2016, 4, 10, 12, 2},
                                              {2020, 4, 11, 23, 2},
                                              {2015, 4, 12, 0, 1},
                                              {2015, 5, 10, 12, 1}});
}

TEST(FestivalDates, TrialsDoubleOnTheirTwoDaysOfApril2015) {
    // The ordinary 3 becomes 6 on April 14 and 15, and for the second rule on April 12 and 13, so
    // the two periods do not overlap.
    expectByDate(ch_getTreasureExpTimes, {{2015, 4, 13, 23, 3},
                                          {2015, 4, 14, 0, 6},
                                          {2015, 4, 15, 23, 6},
                                          {2015, 4, 16, 0, 3},
                                          {2016, 4, 14, 12, 3}});
    expectByDate(ch_getExpDanTimes, {{2015, 4, 11, 23, 3},
                                     {2015, 4, 12, 0, 6},
                                     {2015, 4, 13, 23, 6},
                                     {2015, 4, 14, 0, 3},
                                     {2016, 4, 12, 12, 3}});
}

TEST(FestivalDates, TheDateIsTheDevicesLocalDate) {
    // 2015-02-25 16:30 UTC is already February 26 in China.
    host::setTimeZone("CST-8");
    // The instant stays the same through the test and only the zone changes; the former source is
    // kept for the last line.
    host::ClockSource previous = host::setCalendarClock([] { return 1424881800.0; });
    EXPECT_EQ(ch_getFreeStaminaValue(), 75);
    host::setTimeZone("UTC0");
    // In UTC it is still February 25, one day before the period begins.
    EXPECT_EQ(ch_getFreeStaminaValue(), 50);
    host::setTimeZone("CST-8");
    host::setCalendarClock(std::move(previous));
}
