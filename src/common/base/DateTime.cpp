/*
 * Converts between calendar seconds and local date-time text, leaving the time zone work to the
 * host clock. Reading runs in three stages: the text is split into six integers, these are checked
 * against the real calendar, and only then is a std::tm filled and converted. A failure at any of
 * the first two stages gives an absent result.
 */
#include "common/base/DateTime.h"

#include "platform/host/core/Clock.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <string_view>

namespace {

struct DateTimeFields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// Reads a run of digits and the separator after it (none after the last field).
bool readField(std::string_view& text, int& field, char separator) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars would accept a minus sign for an int, so the first character must be a digit;
    // this also keeps every field at 0 or above.
    if (begin == end || *begin < '0' || *begin > '9') {
        return false;
    }
    const auto [ptr, ec] = std::from_chars(begin, end, field);
    if (ec != std::errc{}) {
        return false;
    }
    text.remove_prefix(static_cast<std::size_t>(ptr - begin));
    if (separator == '\0') {
        return text.empty();
    }
    if (text.empty() || text.front() != separator) {
        return false;
    }
    text.remove_prefix(1);
    return true;
}

std::optional<DateTimeFields> parseDateTime(std::string_view text) {
    DateTimeFields f;
    // Each call consumes its field and separator from text, so the order is fixed, and && stops at
    // the first mismatch.
    if (readField(text, f.year, '-') && readField(text, f.month, '-') && readField(text, f.day, ' ') &&
        readField(text, f.hour, ':') && readField(text, f.minute, ':') && readField(text, f.second, '\0')) {
        return f;
    }
    return std::nullopt;
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month must already be 1 to 12, or the index leaves the array.
    return month == 2 && isLeapYear(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

bool namesRealTime(const DateTimeFields& f) {
    // The month range is tested before daysInMonth uses it as an index. Hour, minute and second
    // need no lower bound because readField yields no negatives.
    return f.month >= 1 && f.month <= 12 && f.day >= 1 && f.day <= daysInMonth(f.year, f.month) &&
           f.hour <= 23 && f.minute <= 59 && f.second <= 59;
}

} // namespace

std::string int2Mysqldatetime(double seconds) {
    const std::tm t = host::localTime(seconds);
    std::array<char, 64> text{};
    // The year is widened before 1900 is added, so the sum cannot overflow an int.
    std::snprintf(text.data(), text.size(), "%04lld-%02d-%02d %02d:%02d:%02d",
                  static_cast<long long>(t.tm_year) + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min,
                  t.tm_sec);
    return text.data();
}

std::optional<double> mysqldatetime2Int(const Value& text) {
    if (!text.isText()) {
        return std::nullopt;
    }
    const auto f = parseDateTime(text.asText());
    if (!f || !namesRealTime(*f)) {
        return std::nullopt;
    }
    std::tm fields{};
    // std::tm counts years from 1900 and months from 0: March 2024 becomes 124 and 2.
    fields.tm_year = f->year - 1900;
    fields.tm_mon = f->month - 1;
    fields.tm_mday = f->day;
    fields.tm_hour = f->hour;
    fields.tm_min = f->minute;
    fields.tm_sec = f->second;
    fields.tm_isdst = -1; // let the zone's rules decide summer time
    return host::fromLocalTime(fields);
}
