#pragma once

// Local date-time texts of the form "%Y-%m-%d %H:%M:%S", as the server's database writes them.
// Local time is the device's time zone (host::setTimeZone).

#include "common/base/Value.h"

#include <optional>
#include <string>

// The local date and time of calendar seconds, zero-padded on a 24-hour clock. A time with no
// calendar date (NaN, the infinities, far beyond the calendar) shows 1970-01-01 00:00:00 UTC.
std::string int2Mysqldatetime(double seconds);

// The calendar seconds of a local date-time text: runs of digits for year, month, day, hour,
// minute and second, "-" and ":" between them and one blank between date and time. Absent for
// an absent value, a value that is not a text, a text not of that form, and fields that name no
// real date and time (month 13, 30 February, hour 24, second 60).
std::optional<double> mysqldatetime2Int(const Value& text);
