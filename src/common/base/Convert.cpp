/*
 * Turns loosely typed values into doubles, truth values and tables, giving 0, false or a new table
 * for unusable input instead of throwing. Text is trimmed first and then read by one of two
 * readers, chosen by base; both use one unsigned reader for whole digits. A failed read travels up
 * as an absent optional and becomes 0 only in the last step of tonum.
 */
#include "common/base/Convert.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

constexpr std::string_view kBlanks = " \t\n\v\f\r";

std::string_view trimBlanks(std::string_view s) {
    const auto first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    // In " 12 " first is 1 and the last non-blank is 2, so the length is 2 - 1 + 1 = 2.
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::optional<std::uint64_t> readWhole(std::string_view digits, int base) {
    std::uint64_t whole = 0;
    const char* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, whole, base);
    // from_chars stops quietly at the first foreign character, so "12x" is caught only by ptr !=
    // end. Digits beyond 64 bits set ec. An unsigned target takes no minus sign, so "--5" fails
    // here once the caller has removed one.
    if (digits.empty() || ec != std::errc{} || ptr != end) {
        return std::nullopt;
    }
    return whole;
}

std::optional<double> readDecimal(std::string_view s) {
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    double value = 0;
    // A bare "0x" is too short for this branch and fails below, where reading stops at the x.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        const auto whole = readWhole(s.substr(2), 16);
        if (!whole) {
            return std::nullopt;
        }
        value = static_cast<double>(*whole);
    } else {
        // A leading digit or point refuses "inf", "nan" and a second sign.
        if (s.empty() || !(isDigit(s.front()) || s.front() == '.')) {
            return std::nullopt;
        }
        const char* end = s.data() + s.size();
        const auto [ptr, ec] = std::from_chars(s.data(), end, value, std::chars_format::general);
        if (ec != std::errc{} || ptr != end) {
            return std::nullopt;
        }
    }
    return negative ? -value : value;
}

std::optional<double> readInBase(std::string_view s, int base) {
    // Only "-" is taken off here, so "+7" is refused in these bases; "-ff" in base 16 gives -255.
    const bool negative = !s.empty() && s.front() == '-';
    if (negative) {
        s.remove_prefix(1);
    }
    const auto whole = readWhole(s, base);
    if (!whole) {
        return std::nullopt;
    }
    const double value = static_cast<double>(*whole);
    return negative ? -value : value;
}

} // namespace

double tonum(const Value& x, int base) {
    if (x.isNumber()) {
        return x.asNumber();
    }
    // from_chars requires a base from 2 to 36, so this test must come before any reading.
    if (!x.isText() || base < 2 || base > 36) {
        return 0;
    }
    const std::string_view text = trimBlanks(x.asText());
    const auto value = base == 10 ? readDecimal(text) : readInBase(text, base);
    return value.value_or(0);
}

double toint(const Value& x) {
    return toint(tonum(x));
}

bool tobool(const Value& x) {
    return x.truthy();
}

Value totable(const Value& x) {
    // The result shares x's table, so a write through it is seen through x as well.
    return x.isTable() ? x : Value::table();
}

bool isset(const Value& r, const Value& key) {
    return r.isTable() && !r.get(key).isNil();
}

bool isInTable(const Value& r, const Value& v) {
    if (!r.isTable()) {
        return false;
    }
    const auto& entries = r.asTable()->entries();
    return std::any_of(entries.begin(), entries.end(), [&](const Table::Entry& e) { return e.second == v; });
}

double clamp(double lo, double hi, double x) {
    if (x > hi) {
        return hi;
    }
    if (x < lo) {
        return lo;
    }
    return x;
}
