/*
 * Compares WordMatcher with a plain scan over thousands of generated texts, then pins edge cases
 * by hand. The matcher is built once per word list and asked about each text, and the plain scan
 * gives the expected answer. Fixed seeds make a failing run repeatable with the same standard
 * library.
 */
#include "CH/ch_banText/WordMatcher.h"

#include "CH/ch_banText/WordList.h"
#include "support/plainScan/PlainScan.h"

#include <gtest/gtest.h>
#include <random>
#include <stdexcept>

using namespace std::string_literals;

namespace {

// Texts built from pieces of the words (whole words, their halves, single bytes), NUL bytes
// and spaces, so that near misses and overlaps are common.
std::string generatedText(std::mt19937& generator, const std::vector<std::string>& words) {
    // Both bounds are inclusive, so a text of no pieces, and hence the empty text, can occur. The
    // word list must not be empty, or the upper bound of the next line wraps around.
    std::uniform_int_distribution<std::size_t> pieceCount(0, 12);
    std::uniform_int_distribution<std::size_t> wordPick(0, words.size() - 1);
    std::uniform_int_distribution<int> kind(0, 5);
    std::string text;
    for (std::size_t n = pieceCount(generator); n > 0; --n) {
        const std::string& word = words[wordPick(generator)];
        // The cuts are made by bytes, so they may split a UTF-8 character. The words must not be
        // empty, because substr(1) throws on an empty string.
        switch (kind(generator)) {
        case 0:
            text += word;
            break;
        case 1:
            text += word.substr(0, word.size() / 2);
            break;
        case 2:
            text += word.substr(word.size() / 2);
            break;
        case 3:
            text += word.substr(0, word.size() - 1);
            break;
        case 4:
            text += word.substr(1);
            break;
        default:
            // Picks one of three bytes by the pieces left: n = 3 adds a NUL, n = 1 a space, n = 2
            // a dot.
            text += "\0 ."s[n % 3];
            break;
        }
    }
    return text;
}

void expectSameAsPlainScan(const std::vector<std::string>& words, unsigned seed, int texts) {
    const WordMatcher matcher(words);
    std::mt19937 generator(seed);
    int found = 0;
    for (int i = 0; i < texts; ++i) {
        const std::string text = generatedText(generator, words);
        const bool expected = containsAnyWordPlain(words, text);
        ASSERT_EQ(matcher.containsAny(text), expected) << "text of " << text.size() << " bytes: " << text;
        found += expected;
    }
    // Both answers must be common, or the comparison proves little.
    EXPECT_GT(found, texts / 10);
    // For 20000 texts, more than 2000 and fewer than 18000 must contain a word.
    EXPECT_LT(found, texts - texts / 10);
}

} // namespace

TEST(WordMatcher, AgreesWithThePlainScanOnTheShippedList) {
    expectSameAsPlainScan(banWords(), 1, 20000);
}

TEST(WordMatcher, AgreesWithThePlainScanOnOverlappingWords) {
    // Prefixes, suffixes, words strictly inside longer words, repeated bytes, a NUL inside a word, high
    // bytes.
    const std::vector<std::string> words = {"he",   "she",   "his",      "hers",         "aaab",
                                            "ab",   "x\0y"s, "\xE4\xB8", "\xB8\x80\xE4", "ushe",
                                            "abcd", "bc",    "zbcdy"};
    // A text such as "zbcdx" misses "zbcdy" at its last byte but must still be reported for the
    // "bc" inside it.
    expectSameAsPlainScan(words, 2, 20000);
}

TEST(WordMatcher, FindsWordsAcrossNulBytesAndAtTheEdges) {
    const WordMatcher matcher(std::vector<std::string>{"AB", "x\0y"s});
    // The s suffix keeps the leading NULs; as a plain literal this text would be empty.
    EXPECT_TRUE(matcher.containsAny("\0\0AB"s));
    EXPECT_TRUE(matcher.containsAny("AB"));
    EXPECT_TRUE(matcher.containsAny("--x\0y"s));
    EXPECT_FALSE(matcher.containsAny("xy"));
    EXPECT_FALSE(matcher.containsAny("A\0B"s));
    EXPECT_FALSE(matcher.containsAny(""));
    EXPECT_FALSE(WordMatcher(std::vector<std::string>{}).containsAny("anything"));
}

TEST(WordMatcher, RefusesAnEmptyWord) {
    EXPECT_THROW(WordMatcher(std::vector<std::string>{"AB", ""}), std::invalid_argument);
}
