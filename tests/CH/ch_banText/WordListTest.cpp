/*
 * Checks the shipped word list, the reserved name tokens and the parser that turns text lines into
 * words. The shipped words are held to a form (UTF-8, bounded length, no lower-case Latin letters,
 * no blanks or pattern characters), while the parser tests use small inputs of their own.
 */
#include "CH/ch_banText/WordList.h"

#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <stdexcept>

namespace {

// Code points of a UTF-8 text, or nothing for a malformed one.
std::optional<std::size_t> codePoints(std::string_view text) {
    // The loop header counts characters while the body advances i by whole sequences, so i is on a
    // lead byte at each pass.
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the sequence length: for 冰 (E5 86 B0), 0xE5 >> 4 is
        // 0xE, so three bytes. A stray continuation byte fits no pattern and gives 0.
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        // The second test catches a sequence cut off by the end of the text and keeps the loop
        // below in bounds.
        if (length == 0 || i + length > text.size()) {
            return std::nullopt;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) {
                return std::nullopt;
            }
        }
        i += length;
    }
    return count;
}

} // namespace

TEST(WordList, ShippedListHasTheFormTheFilterRelisOn) {
    const std::vector<std::string>& words = banWords();
    ASSERT_GE(words.size(), 167u);
    // The assertion above makes begin() + 167 valid. The first 167 entries hold 16 repeats, so
    // removing duplicates there fails; words may be appended after them.
    EXPECT_EQ(std::set<std::string>(words.begin(), words.begin() + 167).size(), 151u);
    for (const std::string& word : words) {
        const std::optional<std::size_t> length = codePoints(word);
        ASSERT_TRUE(length) << "not UTF-8: " << word;
        EXPECT_GE(*length, 2u) << word;
        EXPECT_LE(*length, 13u) << word;
        EXPECT_EQ(word.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << word;
        EXPECT_EQ(word.find_first_of(".*+?()[]{}|^$\\ \t"), std::string::npos) << word;
    }
}

TEST(WordList, ReservedNameTokensInTheirOrder) {
    const std::vector<std::string_view> expected = {"系统", "GM", "客服", "技术", "管理员",
                                                    "gm",   "Gm", "gM",   "【",   "】"};
    EXPECT_EQ(std::vector<std::string_view>(kReservedNameTokens.begin(), kReservedNameTokens.end()),
              expected);
}

TEST(WordList, ParsesLinesByteForByte) {
    EXPECT_EQ(parseWordList("AB\n冰毒\r\n A B \nlast"),
              (std::vector<std::string>{"AB", "冰毒", " A B ", "last"}));
    // The explicit length carries the NUL past the point where a plain literal would end.
    EXPECT_EQ(parseWordList(std::string_view("X\0Y\n", 4)),
              (std::vector<std::string>{std::string("X\0Y", 3)}));
    EXPECT_TRUE(parseWordList("").empty());
}

TEST(WordList, AnEmptyLineIsAnErrorNamingTheLine) {
    for (const char* data : {"AB\n\nCD\n", "AB\n\r\nCD"}) {
        try {
            parseWordList(data);
            ADD_FAILURE() << "accepted an empty word";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find("line 2"), std::string::npos) << error.what();
        }
    }
}
