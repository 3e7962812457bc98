#include "common/dataLoader/FieldReaders.h"

#include "common/dataLoader/FieldScanning.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

// A run of up to 15 decimal digits: below 2^53, so summed exactly as a whole number.
double shortDigitRunValue(std::string_view run) {
    std::uint64_t value = 0;
    for (char c : run) {
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return static_cast<double>(value);
}

} // namespace

std::optional<double> readInt(std::string_view field) {
    const char* first = field.data();
    const char* last = first + field.size();
    const char* body = first;
    if (body != last && *body == '+') {
        first = ++body; // from_chars takes no plus sign
    } else if (body != last && *body == '-') {
        ++body;
    }
    // Only digits or a point may start the number: no "inf", "nan" or a second sign.
    if (body == last || !(fieldScan::isDigit(*body) || *body == '.')) {
        return std::nullopt;
    }
    // Plain whole numbers, the common case, skip the general reader.
    if (std::size_t digits = static_cast<std::size_t>(last - body);
        digits <= 15 && std::all_of(body, last, fieldScan::isDigit)) {
        double whole = shortDigitRunValue(std::string_view(body, digits));
        return body != first ? -whole : whole;
    }
    double value = 0;
    auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec != std::errc() || ptr != last || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string readString(std::string_view field) {
    return std::string(field);
}

NumberList readVInt(std::string_view field) {
    NumberList out;
    fieldScan::numbers(field, [&out](double n) { out.push_back(n); });
    return out;
}

TextList readVString(std::string_view field) {
    TextList out;
    fieldScan::texts(field, [&out](std::string_view s) { out.emplace_back(s); });
    return out;
}

NumberListList readVVInt(std::string_view field) {
    NumberListList out;
    fieldScan::groups(field, [&out](std::string_view group) { out.push_back(readVInt(group)); });
    return out;
}
