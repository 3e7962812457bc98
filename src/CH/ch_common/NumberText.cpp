/*
 * Turns a double into display text, handling non-finite values first, then whole numbers as
 * integers and the rest with limited precision.
 */
#include "CH/ch_common/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {

// Below this every whole double is exact and reads best as plain digits.
constexpr double kPlainWholeLimit = 1e15;
// Few enough digits to round away floating-point noise: 3300.0000000000005 becomes 3300.
constexpr int kSignificantDigits = 14;

} // namespace

std::string numberText(double value) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value > 0 ? "inf" : "-inf";
    }
    std::array<char, 64> buffer{};
    std::to_chars_result written{};
    // The size limit keeps the cast within long long; 1e15 itself takes the other branch.
    if (value == std::floor(value) && std::fabs(value) < kPlainWholeLimit) {
        written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), static_cast<long long>(value));
    } else {
        written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                std::chars_format::general, kSignificantDigits);
    }
    return std::string(buffer.data(), written.ptr);
}
