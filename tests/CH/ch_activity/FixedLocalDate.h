#pragma once

// Sets the device's calendar clock to a local moment in a fixed time zone (China, "CST-8")
// and restores the real clock when it goes away.

#include "platform/host/core/Clock.h"
#include "support/LocalFields.h"

#include <ctime>
#include <gtest/gtest.h>
#include <utility>

namespace test {

class FixedLocalDate {
public:
    FixedLocalDate(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
        host::setTimeZone("CST-8");
        const std::tm fields = localFields(year, month, day, hour, minute, second);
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
