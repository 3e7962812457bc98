/*
 * Turns calendar records into clock seconds and compares a time with a window's two ends.
 */
#include "CH/ch_activity/EventWindows.h"

#include "platform/host/core/Clock.h"

#include <ctime>

std::optional<double> localSeconds(const CalendarRecord& moment) {
    std::tm fields{};
    fields.tm_year = moment.year - 1900;
    fields.tm_mon = moment.month - 1;
    fields.tm_mday = moment.day;
    fields.tm_hour = moment.hour;
    fields.tm_min = moment.min;
    fields.tm_sec = moment.sec;
    // A negative flag leaves it to the time library to decide whether daylight saving applies on
    // that date.
    fields.tm_isdst = -1;
    return host::fromLocalTime(fields);
}

bool inWindow(const EventWindow& window, double now) {
    const std::optional<double> start = localSeconds(window.start);
    const std::optional<double> end = localSeconds(window.end);
    // An end that cannot be converted closes the window.
    return start && end && *start <= now && now <= *end;
}
