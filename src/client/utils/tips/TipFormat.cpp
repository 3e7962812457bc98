/*
 * Replaces printf-style placeholders in a tip with typed arguments. formatTipText walks the format
 * once, placeholderAt parses what follows each "%", and filled turns the next argument into text.
 * Numbers reach snprintf only through a conversion rebuilt from parsed pieces, with a length
 * modifier that fits the value's type. Filled text is appended and not scanned again, so a "%"
 * inside an argument stays plain text.
 */
#include "client/utils/tips/TipFormat.h"

#include "CH/ch_common/NumberText.h"
#include "client/utils/richtext/ColorMarkup.h"
#include "common/base/Convert.h"

#include <cstdio>
#include <optional>

namespace {

constexpr std::string_view kFlags = "-+ 0#";
constexpr std::string_view kIntegerConversions = "diouxX";
constexpr std::string_view kRealConversions = "eEfFgG";
constexpr std::size_t kMaxDigits = 2;

struct Placeholder {
    std::string flags;
    std::string width;
    // Empty optional means no "."; an empty string means a "." without digits, which printed
    // passes on as "%.f".
    std::optional<std::string> precision;
    char conversion = 's';
    std::size_t length = 0; // characters from the "%" on
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string digitsAt(std::string_view text, std::size_t& at) {
    std::string digits;
    // Reads up to one digit more than allowed, so that the caller can tell a number is too long.
    // For "%123d" the width becomes "123", three digits against a limit of two, and the
    // placeholder is refused.
    while (at < text.size() && isDigit(text[at]) && digits.size() <= kMaxDigits) {
        digits += text[at++];
    }
    return digits;
}

// The placeholder that starts at the "%" at `start`, if one does.
std::optional<Placeholder> placeholderAt(std::string_view format, std::size_t start) {
    Placeholder p;
    std::size_t at = start + 1;
    while (at < format.size() && kFlags.find(format[at]) != std::string_view::npos &&
           p.flags.size() < kFlags.size()) {
        p.flags += format[at++];
    }
    p.width = digitsAt(format, at);
    if (at < format.size() && format[at] == '.') {
        ++at;
        p.precision = digitsAt(format, at);
    }
    const bool tooLong = p.width.size() > kMaxDigits || (p.precision && p.precision->size() > kMaxDigits);
    // Also refuses a format that ends before its conversion letter, such as "%5".
    if (tooLong || at >= format.size()) {
        return std::nullopt;
    }
    p.conversion = format[at];
    const bool known = kIntegerConversions.find(p.conversion) != std::string_view::npos ||
                       kRealConversions.find(p.conversion) != std::string_view::npos || p.conversion == 's';
    if (!known) {
        return std::nullopt;
    }
    // For "%05.2f" at position 0, the conversion "f" is at 5, so the length is 6.
    p.length = at + 1 - start;
    return p;
}

// printf with a conversion built here from checked pieces only.
template <class T>
std::string printed(const Placeholder& p, std::string_view lengthModifier, T value) {
    // "%05d" becomes "%05lld", which prints 6 as "00006".
    std::string spec = "%" + p.flags + p.width;
    if (p.precision) {
        spec += "." + *p.precision;
    }
    spec += std::string(lengthModifier) + p.conversion;
    // The first call only measures. The buffer gets one extra byte for the terminator, and the
    // final resize cuts it off again.
    const int size = std::snprintf(nullptr, 0, spec.c_str(), value);
    // Zero is a valid result, as when "%.0d" prints 0; a negative size is a failure. Both give an
    // empty text.
    if (size <= 0) {
        return {};
    }
    std::string out(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(out.data(), out.size(), spec.c_str(), value);
    out.resize(static_cast<std::size_t>(size));
    return out;
}

// The width counts bytes, not characters, so a UTF-8 character of three bytes fills three places.
// Of the flags only "-" matters here: "%-5s" puts three spaces after "ab".
std::string padded(const Placeholder& p, std::string text) {
    const std::size_t width = p.width.empty() ? 0 : std::stoul(p.width);
    if (text.size() >= width) {
        return text;
    }
    const std::string fill(width - text.size(), ' ');
    return p.flags.find('-') != std::string::npos ? text + fill : fill + text;
}

std::string filled(const Placeholder& p, const TipArg& arg) {
    const auto& v = arg.value();
    if (const auto* text = std::get_if<std::string>(&v)) {
        // Escaping comes before padding, so what it adds counts towards the width.
        return padded(p, escapeColorMarkup(*text));
    }
    const bool isInteger = std::holds_alternative<std::int64_t>(v);
    if (p.conversion == 's') {
        return padded(p, isInteger ? std::to_string(std::get<std::int64_t>(v))
                                   : numberText(std::get<double>(v)));
    }
    if (kIntegerConversions.find(p.conversion) != std::string_view::npos) {
        const long long n =
            isInteger ? std::get<std::int64_t>(v) : static_cast<long long>(toint(std::get<double>(v)));
        if (p.conversion == 'd' || p.conversion == 'i') {
            return printed(p, "ll", n);
        }
        // The unsigned conversions need an unsigned argument; a negative number shows as its
        // 64-bit pattern, so -1 with "%x" gives sixteen "f".
        return printed(p, "ll", static_cast<unsigned long long>(n));
    }
    // snprintf expects a double here, so whole numbers are converted first: 6 with "%.1f" gives
    // "6.0".
    return printed(p, "", isInteger ? static_cast<double>(std::get<std::int64_t>(v)) : std::get<double>(v));
}

} // namespace

FormattedTip formatTipText(std::string_view format, std::span<const TipArg> args) {
    FormattedTip result;
    std::size_t at = 0;
    while (at < format.size()) {
        const std::size_t percent = format.find('%', at);
        result.text +=
            format.substr(at, percent == std::string_view::npos ? std::string_view::npos : percent - at);
        if (percent == std::string_view::npos) {
            break;
        }
        if (percent + 1 < format.size() && format[percent + 1] == '%') {
            result.text += '%';
            at = percent + 2;
            continue;
        }
        const std::optional<Placeholder> p = placeholderAt(format, percent);
        // Only the "%" is copied, and scanning goes on right after it, so "%k" comes out
        // unchanged.
        if (!p) {
            result.text += '%';
            at = percent + 1;
            continue;
        }
        if (result.placeholders < args.size()) {
            result.text += filled(*p, args[result.placeholders]);
        }
        // Counted even when no argument is left, so the caller can compare the total: "%d/%d" with
        // only 6 gives "6/" and a count of 2.
        ++result.placeholders;
        at = percent + p->length;
    }
    return result;
}
