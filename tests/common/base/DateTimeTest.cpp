/*
 * Checks the conversion between seconds since 1970 and "YYYY-MM-DD hh:mm:ss" texts in local time.
 * The fixture fixes the time zone before each test, since the expected texts depend on it. Reading
 * is strict in form and calendar, and gives nullopt where the text does not fit.
 */
#include "common/base/DateTime.h"

#include "platform/host/core/Clock.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

class DateTime : public ::testing::Test {
protected:
    // In this notation the sign counts westward, so CST-8 is eight hours ahead of UTC and second 0
    // reads as 08:00:00.
    void SetUp() override { host::setTimeZone("CST-8"); }
};

} // namespace

TEST_F(DateTime, TextsAreLocalTimeZeroPadded) {
    EXPECT_EQ(int2Mysqldatetime(0), "1970-01-01 08:00:00");
    EXPECT_EQ(int2Mysqldatetime(1709222399), "2024-02-29 23:59:59");
    EXPECT_EQ(int2Mysqldatetime(std::numeric_limits<double>::quiet_NaN()), "1970-01-01 08:00:00");
}

TEST_F(DateTime, TextsRoundTrip) {
    // The values include a leap day in a century year (2000) and the start of 2100 in UTC, which
    // is past the range of a signed 32-bit count.
    for (double t : {0.0, 951782400.0, 1709222399.0, 4102444800.0}) {
        EXPECT_EQ(mysqldatetime2Int(int2Mysqldatetime(t)), t) << int2Mysqldatetime(t);
    }
    EXPECT_EQ(mysqldatetime2Int("2024-2-29 8:0:0"), 1709164800.0) << "runs of digits, not fixed widths";
}

TEST_F(DateTime, WhatIsNotADateTimeIsAbsent) {
    // The first cases break the form, the later ones the calendar. An impossible day such as
    // 2023-02-29 must not roll over into March.
    const Value texts[] = {
        Value(),
        1709164800,
        "",
        "2024-02-29",
        "2024-02-29 08:00",
        "2024-02-29T08:00:00",
        "2024-02-29  08:00:00",
        " 2024-02-29 08:00:00",
        "2024-02-29 08:00:00x",
        "2024/02/29 08:00:00",
        "2024-13-01 00:00:00",
        "2023-02-29 00:00:00",
        "2024-04-31 00:00:00",
        "2024-01-00 00:00:00",
        "2024-01-01 24:00:00",
        "2024-01-01 00:60:00",
        "2024-01-01 00:00:60",
        "99999999999-01-01 00:00:00",
        "2024--1-01 00:00:00",
    };
    for (const auto& text : texts) {
        EXPECT_EQ(mysqldatetime2Int(text), std::nullopt) << text;
    }
}
