#pragma once

// The calendar fields of a local moment, as a test writes them (month 1-12, full year).

#include "platform/host/core/Clock.h"

#include <ctime>

namespace test {

inline std::tm localFields(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return t;
}

// The time of that local moment in the device's zone; 0 for a date that cannot be.
inline double localMoment(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return host::fromLocalTime(localFields(year, month, day, hour, minute, second)).value_or(0);
}

} // namespace test
