/*
 * Provides process, calendar and server time plus conversions to and from local calendar fields.
 * The first two read a replaceable source and fall back to the system clocks when it is empty.
 * Server time is built on calendarTime, so a replaced calendar source shifts it too. The local
 * conversions use the C library and follow the process-wide time zone.
 */
#include "platform/host/core/Clock.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

namespace host {
namespace {

const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();

double realProcessTime() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kProcessStart).count();
}

double realCalendarTime() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<double>(std::chrono::floor<std::chrono::seconds>(sinceEpoch).count());
}

// A function-local static is built on first use, so the slot is ready even for a call made during
// static initialisation.
ClockSource& processSource() {
    static ClockSource source;
    return source;
}

ClockSource& calendarSource() {
    static ClockSource source;
    return source;
}

double& serverOffset() {
    static double offset = 0;
    return offset;
}

// Whole seconds as time_t, or nothing for NaN, the infinities and times beyond time_t.
std::optional<std::time_t> toTimeT(double seconds) {
    // Floor, since a cast would round toward zero: -0.5 becomes -1, not 0.
    const double whole = std::floor(seconds);
    // 2^63 is exact as a double; every finite double below it converts safely.
    constexpr double kLimit = 9223372036854775808.0;
    static_assert(sizeof(std::time_t) == 8 && std::numeric_limits<std::time_t>::is_signed);
    // Written as a negated range test because NaN fails both comparisons and so lands here.
    if (!(whole >= -kLimit && whole < kLimit)) {
        return std::nullopt;
    }
    return static_cast<std::time_t>(whole);
}

} // namespace

double processTime() {
    return processSource() ? processSource()() : realProcessTime();
}

ClockSource setProcessClock(ClockSource source) {
    return std::exchange(processSource(), std::move(source));
}

double calendarTime() {
    return calendarSource() ? calendarSource()() : realCalendarTime();
}

ClockSource setCalendarClock(ClockSource source) {
    return std::exchange(calendarSource(), std::move(source));
}

double serverTime() {
    return calendarTime() + serverOffset();
}

void setServerTimeOffset(double seconds) {
    serverOffset() = seconds;
}

std::tm localTime(double seconds) {
    std::tm fields{};
    const std::optional<std::time_t> t = toTimeT(seconds);
    // localtime_r returns null when the year does not fit its field; the fields of time 0 are then
    // used.
    if (t && localtime_r(&*t, &fields)) {
        return fields;
    }
    const std::time_t epoch = 0;
    localtime_r(&epoch, &fields);
    return fields;
}

std::optional<double> fromLocalTime(const std::tm& fields) {
    // mktime normalises the fields it is given, so it works on a copy.
    std::tm copy = fields;
    // mktime's -1 is also a valid time; an untouched weekday tells the failure apart.
    copy.tm_wday = -1;
    const std::time_t t = std::mktime(&copy);
    if (t == static_cast<std::time_t>(-1) && copy.tm_wday == -1) {
        return std::nullopt;
    }
    return static_cast<double>(t);
}

void setTimeZone(const std::string& posixTz) {
    setenv("TZ", posixTz.c_str(), 1);
    // localtime_r need not reread TZ by itself, so the new value is applied here.
    tzset();
}

} // namespace host
