#pragma once

// Filling a tip's placeholders. The format is printf's: "%" then flags ("-+ 0#"), a width
// and a precision of up to two digits each, and one of "diouxXeEfFgGs"; "%%" is a "%".
// Anything else after a "%" stays as it is written. Each placeholder takes the next
// argument: numbers go to number conversions as they are (a fraction to an integer
// conversion is floored), "%s" shows whole numbers without a fraction, and a text is put in
// whatever the conversion with its "#" escaped, so an argument never becomes colour markup
// or a placeholder. A placeholder without an argument shows nothing; extra arguments are
// ignored.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

class TipArg {
public:
    template <std::integral T>
    requires(!std::same_as<T, bool>) TipArg(T n) : value_(static_cast<std::int64_t>(n)) {}
    TipArg(double n) : value_(n) {}
    TipArg(std::string_view text) : value_(std::string(text)) {}
    TipArg(const char* text) : value_(std::string(text)) {}
    TipArg(std::string text) : value_(std::move(text)) {}

    const std::variant<std::int64_t, double, std::string>& value() const { return value_; }

private:
    std::variant<std::int64_t, double, std::string> value_;
};

struct FormattedTip {
    std::string text;
    std::size_t placeholders = 0;
};

FormattedTip formatTipText(std::string_view format, std::span<const TipArg> args);
