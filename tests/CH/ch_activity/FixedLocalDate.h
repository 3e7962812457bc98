#pragma once

// Sets the device's calendar clock to a local moment in a fixed time zone (China, "CST-8")
// and restores the real clock when it goes away.

#include "platform/host/core/Clock.h"

#include <ctime>
#include <gtest/gtest.h>
#include <utility>

namespace test {

class FixedLocalDate {
public:
    FixedLocalDate(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
        host::setTimeZone("CST-8");
        std::tm fields{};
        fields.tm_year = year - 1900;
        fields.tm_mon = month - 1;
        fields.tm_mday = day;
        fields.tm_hour = hour;
        fields.tm_min = minute;
        fields.tm_sec = second;
        fields.tm_isdst = -1;
        const double moment = host::fromLocalTime(fields).value();
        previous_ = host::setCalendarClock([moment] { return moment; });
    }
    ~FixedLocalDate() { host::setCalendarClock(std::move(previous_)); }
    FixedLocalDate(const FixedLocalDate&) = delete;
    FixedLocalDate& operator=(const FixedLocalDate&) = delete;

private:
    host::ClockSource previous_;
};

} // namespace test
