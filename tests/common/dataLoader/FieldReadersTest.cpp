/*
 * Pins how the text of one table field is read as a number, a text, a list or a list of lists. The
 * list readers look for runs next to separators and do not split strictly, which explains results
 * such as skipped empty elements and a first run that counts twice. When a list reader finds no
 * separator after a run or group, it falls back to reading the whole field as one simpler value.
 * Many cases look odd but are the fixed behaviour that table data may rely on.
 */
#include "common/dataLoader/FieldReaders.h"

#include <gtest/gtest.h>

namespace {

// nullopt means that the field holds no number, which callers must be able to tell from 0.
struct IntCase {
    const char* field;
    std::optional<double> expected;
};

TEST(FieldReaders, ReadIntTakesDecimalNumbersOnly) {
    // The whole field has to be a decimal number. Blanks around it, hex and the words for infinity
    // and NaN are refused, although tonum accepts blanks and hex. "1e999" is well formed but too
    // large for a double, so it is absent as well.
    const IntCase cases[] = {
        {"5", 5},
        {"-5", -5},
        {"+5", 5},
        {"1.5", 1.5},
        {".5", 0.5},
        {"2e3", 2000},
        {"1.5E-1", 0.15},
        {"007", 7},
        {"", std::nullopt},
        {"x", std::nullopt},
        {"5x", std::nullopt},
        {" 5", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"-inf", std::nullopt},
        {"+-5", std::nullopt},
        {"--5", std::nullopt},
        {"1e", std::nullopt},
        {".", std::nullopt},
        {"1e999", std::nullopt},
    };
    for (const IntCase& c : cases) {
        EXPECT_EQ(readInt(c.field), c.expected) << "field \"" << c.field << "\"";
    }
}

TEST(FieldReaders, ReadStringKeepsTheBytes) {
    EXPECT_EQ(readString(" a b "), " a b ");
    EXPECT_EQ(readString(""), "");
    // These two bytes are not valid UTF-8 and must pass through unchanged. The quotes stay too,
    // since they have no special meaning in a field.
    EXPECT_EQ(readString("\xc9\xcf\"q\""), "\xc9\xcf\"q\"");
}

struct VIntCase {
    const char* field;
    NumberList expected;
};

TEST(FieldReaders, ReadVIntCountsBareDigitRuns) {
    // A field without a bar is read as one number, so "-1" and "1.5" keep their sign and point.
    // With a bar, digit runs next to a bar count: in "1.5|2" the 1 touches no bar and is lost,
    // which leaves 5 and 2.
    const VIntCase cases[] = {
        {"5", {5}},           {"", {}},          {"x", {}},   {"-1", {-1}},      {"1.5", {1.5}},
        {"1|2|3", {1, 2, 3}}, {"-1|2", {1, 2}},  // signs are no part of a list element
        {"-3|4", {3, 4}},     {"1.5|2", {5, 2}}, // nor are decimal points
        {"1||2", {1, 2}},                        // an empty element is skipped
        {"|3|4", {3, 3, 4}},                     // the first run before a bar counts again after its bar
        {"5|", {5}},          {"|", {}},         {"a|b", {}}, {"1|x|2", {1, 2}}, {"12|345", {12, 345}},
    };
    for (const VIntCase& c : cases) {
        EXPECT_EQ(readVInt(c.field), c.expected) << "field \"" << c.field << "\"";
    }
}

TEST(FieldReaders, ADigitRunInAListReadsAsTheSameDigitsInANumberField) {
    const std::string tooLong(400, '9'); // beyond the largest number
    // Twenty digits are more than a double holds exactly, so the value is rounded. Both readers
    // must round it to the same number.
    const std::string long20 = "12345678901234567890";
    ASSERT_EQ(readInt(tooLong), std::nullopt);
    ASSERT_TRUE(readInt(long20));
    EXPECT_EQ(readVInt(tooLong), NumberList{});
    EXPECT_EQ(readVInt("1|" + tooLong + "|2"), (NumberList{1, 2})) << "no element, not 0";
    EXPECT_EQ(readVInt(tooLong + "|2"), (NumberList{2}));
    // An element that is too large drops out of its group, but the group itself stays.
    EXPECT_EQ(readVVInt("<" + tooLong + "|1>%<3>"), (NumberListList{{1}, {3}}));
    EXPECT_EQ(readVInt(long20 + "|1"), (NumberList{*readInt(long20), 1}));
}

struct VStringCase {
    const char* field;
    TextList expected;
};

TEST(FieldReaders, ReadVStringSplitsAtBars) {
    // Without a run before a bar the whole field is the single element, so the result has at least
    // one element here, even for an empty field.
    const VStringCase cases[] = {
        {"a|b", {"a", "b"}},
        {"", {""}},
        {"a", {"a"}},
        {"a||b", {"a", "b"}},
        {"|a|b", {"a", "a", "b"}},
        {"a|", {"a"}},
        {"|", {"|"}}, // no run before a bar: the whole field
        {"||a", {"||a"}},
        {" a | b", {" a ", " b"}},
    };
    for (const VStringCase& c : cases) {
        EXPECT_EQ(readVString(c.field), c.expected) << "field \"" << c.field << "\"";
    }
}

struct VVIntCase {
    const char* field;
    NumberListList expected;
};

TEST(FieldReaders, ReadVVIntGroupsAngleBrackets) {
    // A group counts when "%" follows or precedes it. "<>" gives no group at all, while "<|>"
    // gives an empty one. If no group is followed by "%", the field goes through the plain list
    // rules and forms one inner list, which is empty for an empty field.
    const VVIntCase cases[] = {
        {"<1|2>%<3|4>%<5>", {{1, 2}, {3, 4}, {5}}},
        {"1|2", {{1, 2}}},
        {"<1|2>", {{1, 2}}}, // no group followed by "%": read as one list
        {"", {{}}},
        {"7", {{7}}},
        {"%<1>%<2>", {{1}, {1}, {2}}}, // the first group counts again after its "%"
        {"<1>%<2>", {{1}, {2}}},
        {"<1>%", {{1}}},
        {"<9>%<1>%<2>", {{9}, {1}, {2}}},
        {"x<1>%<2|3>%<>%<4>", {{1}, {2, 3}, {4}}},
        {"<1||2>%<|>", {{1, 2}, {}}},
        {"<-1>%<2>", {{}}}, // "-" makes it no group, and the whole is no number
    };
    for (const VVIntCase& c : cases) {
        EXPECT_EQ(readVVInt(c.field), c.expected) << "field \"" << c.field << "\"";
    }
}

} // namespace
