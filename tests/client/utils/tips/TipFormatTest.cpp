/*
 * Checks formatTipText, a printf-like formatter that takes its arguments from a list. Each case
 * compares the finished text and the number of placeholders found in the format, which does not
 * depend on how many arguments were given.
 */
#include "client/utils/tips/TipFormat.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct FormatCase {
    const char* format;
    std::vector<TipArg> args;
    const char* shown;
    std::size_t placeholders;
};

TEST(TipFormat, PlaceholdersTakeTheArgumentsInOrder) {
    // %d rounds down, so 12.9 gives 12 and -1.5 gives -2. %s writes a whole number without
    // decimals, so -3.0 gives "-3". %% prints one percent sign and is not counted.
    const FormatCase cases[] = {
        {"第%d次购买需要%d元宝", {3, 30}, "第3次购买需要30元宝", 2},
        {"%s数量已满", {"伙伴"}, "伙伴数量已满", 1},
        {"%d", {12.9}, "12", 1},
        {"%d", {-1.5}, "-2", 1},
        {"%i|%u|%x|%X|%o", {7, 7, 255, 255, 8}, "7|7|ff|FF|10", 5},
        {"%.1f%%", {12.345}, "12.3%", 1},
        {"%05d|%-4d|%+d", {42, 7, 3}, "00042|7   |+3", 3},
        {"%s and %s", {2.5, 3}, "2.5 and 3", 2},
        {"%s", {-3.0}, "-3", 1},
        {"%f", {4}, "4.000000", 1},
        {"%g", {0.5}, "0.5", 1},
        {"%3s|%-3s|", {"a", "b"}, "  a|b  |", 2},
        {"100%% sure", {}, "100% sure", 0},
    };
    for (const FormatCase& c : cases) {
        const FormattedTip formatted = formatTipText(c.format, c.args);
        EXPECT_EQ(formatted.text, c.shown) << c.format;
        EXPECT_EQ(formatted.placeholders, c.placeholders) << c.format;
    }
}

TEST(TipFormat, MissingExtraAndStrayPercentSignsNeverBreakTheText) {
    // A placeholder without an argument prints nothing but still counts: "%d and %s" with 1 gives
    // "1 and " and 2. Conversions that are not supported stay as written and use up no argument,
    // so "%q%d" with 9 gives "%q9".
    const FormatCase cases[] = {
        {"上限%d个", {}, "上限个", 1},
        {"%d and %s", {1}, "1 and ", 2},
        {"just text", {1, "extra"}, "just text", 0},
        {"%d", {5, 6, 7}, "5", 1},
        {"50%", {1}, "50%", 0},
        {"%q%d", {9}, "%q9", 1},
        {"%123d", {9}, "%123d", 0},
        {"%.123f", {9}, "%.123f", 0},
        {"%n%p%c%*d", {1, 2}, "%n%p%c%*d", 0},
        {"%", {}, "%", 0},
        {"%-", {1}, "%-", 0},
    };
    for (const FormatCase& c : cases) {
        const FormattedTip formatted = formatTipText(c.format, c.args);
        EXPECT_EQ(formatted.text, c.shown) << c.format;
        EXPECT_EQ(formatted.placeholders, c.placeholders) << c.format;
    }
}

TEST(TipFormat, TextArgumentsCannotBecomeMarkupOrPlaceholders) {
    // The %s%d inside the name must not be read as placeholders, or the 5 would land there instead
    // of at the end.
    const std::vector<TipArg> args{"#FFFF0000红名%s%d", 5};
    const FormattedTip formatted = formatTipText("#FFFFFF00将%s逐出仙派吗？%d", args);
    EXPECT_EQ(formatted.text, "#FFFFFF00将＃FFFF0000红名%s%d逐出仙派吗？5");
    // A text given to a number conversion is shown as text, escaped the same way.
    EXPECT_EQ(formatTipText("%d", std::vector<TipArg>{"#x"}).text, "＃x");
}

} // namespace
