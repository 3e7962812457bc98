/*
 * Checks the replaceable clocks and the conversion between seconds since the epoch and local
 * calendar fields. The clock sources and the server offset are global, so a test that changes them
 * puts them back before it ends. The conversion tests fix the time zone first, which makes their
 * numbers the same on every machine.
 */
#include "platform/host/core/Clock.h"

#include "support/LocalFields.h"

#include <climits>
#include <cmath>
#include <ctime>
#include <gtest/gtest.h>
#include <limits>

namespace {

using test::localFields;

class LocalTime : public ::testing::Test {
protected:
    // In this POSIX form the sign is reversed: "-8" means eight hours ahead of UTC.
    void SetUp() override { host::setTimeZone("CST-8"); }
};

} // namespace

TEST(Clock, SourcesCanBeReplacedAndRestored) {
    host::ClockSource previous = host::setProcessClock([] { return 12.5; });
    EXPECT_EQ(host::processTime(), 12.5);
    // Restoring hands back the source being replaced, so calling the result must give the fake's
    // 12.5.
    EXPECT_EQ(host::setProcessClock(std::move(previous))(), 12.5);

    previous = host::setCalendarClock([] { return 1700000000.0; });
    EXPECT_EQ(host::calendarTime(), 1700000000.0);
    EXPECT_EQ(host::serverTime(), 1700000000.0) << "no offset before login";
    host::setServerTimeOffset(-30);
    EXPECT_EQ(host::serverTime(), 1699999970.0);
    host::setServerTimeOffset(0);
    host::setCalendarClock(std::move(previous));
}

TEST(Clock, RealClocks) {
    const double before = host::processTime();
    EXPECT_GE(before, 0);
    EXPECT_GE(host::processTime(), before);

    const double now = host::calendarTime();
    EXPECT_EQ(now, std::floor(now));
    EXPECT_NEAR(now, static_cast<double>(std::time(nullptr)), 2);
}

TEST_F(LocalTime, FieldsOfATime) {
    const std::tm t = host::localTime(1709181296.75); // 2024-02-29 04:34:56 UTC
    // std::tm counts years from 1900 and months from 0, so 124 and 1 are February 2024. The hour
    // is 4 UTC plus 8.
    EXPECT_EQ(t.tm_year, 124);
    EXPECT_EQ(t.tm_mon, 1);
    EXPECT_EQ(t.tm_mday, 29);
    EXPECT_EQ(t.tm_hour, 12);
    EXPECT_EQ(t.tm_min, 34);
    EXPECT_EQ(t.tm_sec, 56);
    EXPECT_EQ(t.tm_wday, 4);

    // -0.5 goes down to -1, which is 07:59:59 local time; cutting toward zero would give 08:00:00.
    EXPECT_EQ(host::localTime(-0.5).tm_hour, 7) << "fractions go toward the past";
    EXPECT_EQ(host::localTime(-0.5).tm_sec, 59);
}

TEST_F(LocalTime, TimesWithoutADateGiveTheEpoch) {
    for (const double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity(), 1e300}) {
        // The fallback is second 0, shown as 08:00 in 1970 in this zone.
        const std::tm t = host::localTime(bad);
        EXPECT_EQ(t.tm_year, 70) << bad;
        EXPECT_EQ(t.tm_hour, 8) << bad;
    }
}

TEST_F(LocalTime, TimeOfFields) {
    EXPECT_EQ(host::fromLocalTime(localFields(2024, 2, 29, 12, 34, 56)), 1709181296.0);
    // 30 February 2024 is read as 1 March, one day or 86400 seconds after the line above.
    EXPECT_EQ(host::fromLocalTime(localFields(2024, 2, 30, 12, 34, 56)), 1709267696.0)
        << "carries into March";
    EXPECT_EQ(host::fromLocalTime(localFields(1970, 1, 1, 7, 59, 59)), -1.0) << "-1 is a time, not a failure";

    std::tm unrepresentable = localFields(2000, 1, 1, 0, 0, 0);
    // Carrying this many months into the largest year cannot be represented, so there is no value
    // at all.
    unrepresentable.tm_year = INT_MAX;
    unrepresentable.tm_mon = INT_MAX;
    EXPECT_EQ(host::fromLocalTime(unrepresentable), std::nullopt);
}

TEST_F(LocalTime, FieldsAndTimeRoundTrip) {
    for (const double t : {0.0, 86399.0, 1709181296.0, 4102444800.0}) {
        EXPECT_EQ(host::fromLocalTime(host::localTime(t)), t);
    }
}
