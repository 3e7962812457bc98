/*
 * Checks that replaceInvalidUtf8 puts one U+FFFD in place of each bad byte, and that isValidUtf8
 * agrees: it accepts every repaired text, and accepts an input exactly when the repair changed
 * nothing.
 */
#include "common/json/Utf8.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The UTF-8 bytes of U+FFFD, the replacement character.
constexpr const char* kReplacement = "\xEF\xBF\xBD";

TEST(Utf8Test, ReplacesEachByteThatStartsNoSequenceAndKeepsTheRest) {
    const std::string r = kReplacement;
    // The literal before "b" is split because b is a hex digit and would join the \xAF escape. The
    // NUL case passes a length, since a plain C string would end at its first byte.
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"", ""},
        {"player 青云", "player 青云"},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"}, // four bytes, U+1F600
        {"\xD6\xD0", r + r},                      // GBK
        {"a\xC0\xAF"
         "b",
         "a" + r + r + "b"},                              // overlong "/"
        {"\xED\xA0\x80", r + r + r},                      // a surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},              // above U+10FFFF
        {"\xE9\x9D\x92\xE4\xBA", "\xE9\x9D\x92" + r + r}, // cut short
        {std::string("\0x", 2), std::string("\0x", 2)},   // NUL is a character
    };
    for (const auto& c : cases) {
        const std::string repaired = replaceInvalidUtf8(c.text);
        EXPECT_EQ(repaired, c.expected) << c.text;
        EXPECT_TRUE(isValidUtf8(repaired)) << c.text;
        EXPECT_EQ(isValidUtf8(c.text), repaired == c.text) << c.text;
    }
}

} // namespace
