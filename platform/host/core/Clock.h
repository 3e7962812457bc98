#pragma once

// The clocks of the process. Each source can be replaced (tests step virtual time); the
// setters return the source they replace, and an empty function restores the real clock.
// Sources are set from the engine's thread, never while another thread reads them.

#include <ctime>
#include <functional>
#include <optional>
#include <string>

namespace host {

using ClockSource = std::function<double()>;

// Monotonic seconds since the process started: awaits, the button debounce, idle times.
double processTime();
ClockSource setProcessClock(ClockSource source);

// The device's calendar: whole seconds since 1970-01-01 00:00 UTC.
double calendarTime();
ClockSource setCalendarClock(ClockSource source);

// The server's clock: the device's calendar plus the offset taken at login (0 before).
double serverTime();
void setServerTimeOffset(double seconds);

// Local calendar fields of a time in seconds (the fraction is dropped, toward the past). A
// time that is not finite or has no calendar date gives the fields of time 0.
std::tm localTime(double seconds);
// The time of local calendar fields; out-of-range fields carry over as mktime does
// (day 32 is the 1st of the next month). Nothing when the date cannot be represented.
std::optional<double> fromLocalTime(const std::tm& fields);
// The device's time zone as a POSIX TZ text, e.g. "CST-8".
void setTimeZone(const std::string& posixTz);

} // namespace host
