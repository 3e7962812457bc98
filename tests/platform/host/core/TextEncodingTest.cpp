#include "platform/host/core/TextEncoding.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// "修仙之路，始于足下。" in both encodings.
const std::string kUtf8 =
    "\xE4\xBF\xAE\xE4\xBB\x99\xE4\xB9\x8B\xE8\xB7\xAF\xEF\xBC\x8C\xE5\xA7\x8B\xE4\xBA\x8E"
    "\xE8\xB6\xB3\xE4\xB8\x8B\xE3\x80\x82";
const std::string kGbk = "\xD0\xDE\xCF\xC9\xD6\xAE\xC2\xB7\xA3\xAC\xCA\xBC\xD3\xDA\xD7\xE3\xCF\xC2\xA1\xA3";

} // namespace

TEST(TextEncoding, ConvertsChineseBothWays) {
    EXPECT_EQ(host::iconv(kGbk, "GBK", "UTF-8"), kUtf8);
    EXPECT_EQ(host::iconv(kUtf8, "UTF-8", "GBK"), kGbk);
    EXPECT_EQ(host::iconv("lv 10 " + kGbk, "GBK", "UTF-8"), "lv 10 " + kUtf8);
    EXPECT_EQ(host::iconv("", "GBK", "UTF-8"), "");
}

TEST(TextEncoding, LongTextsConvertWhole) {
    std::string gbk;
    std::string utf8;
    for (int i = 0; i < 2000; ++i) {
        gbk += kGbk;
        utf8 += kUtf8;
    }
    EXPECT_EQ(host::iconv(gbk, "GBK", "UTF-8"), utf8);
}

TEST(TextEncoding, InvalidInputFailsInsteadOfGivingPartText) {
    struct Case {
        std::string text;
        std::string from;
        std::string to;
    };
    const Case cases[] = {
        {"ok\xFF", "UTF-8", "GBK"},           // not UTF-8
        {"ok\xE4\xBF", "UTF-8", "GBK"},       // UTF-8 cut inside a character
        {kGbk + "\xD0", "GBK", "UTF-8"},      // GBK cut inside a character
        {"\xF0\x9F\x98\x80", "UTF-8", "GBK"}, // no GBK form
        {kUtf8, "UTF-8", "GBK//IGNORE"},      // no dropping of characters
        {"abc", "LATIN1", "UTF-8"},           // not one of the two encodings
        // Where glibc's GBK differs from the tables' GBK.
        {"a\xF3\xA0\x81\x81z", "UTF-8", "GBK"}, // tag character U+E0041
        {"\xF3\xA0\x80\x80", "UTF-8", "GBK"},   // U+E0000, the first
        {"\xF3\xA0\x81\xBF", "UTF-8", "GBK"},   // U+E007F, the last
        {"\xE2\x82\xAC", "UTF-8", "GBK"},       // the euro sign
        {"a\x80z", "GBK", "UTF-8"},             // 0x80 is no character
        {kGbk + "\x80", "GBK", "GBK"},          // nor between two GBK texts
        // Forms glibc reads as UTF-8 that are not: past U+10FFFF, the old five and six bytes.
        {"\xF4\x90\x80\x80", "UTF-8", "UTF-8"},
        {"\xF5\x80\x80\x80", "UTF-8", "UTF-8"},
        {"\xF8\x88\x80\x80\x80", "UTF-8", "UTF-8"},
        {"\xFC\x84\x80\x80\x80\x80", "UTF-8", "UTF-8"},
        {"\xF4\x90\x80\x80", "UTF-8", "GBK"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::iconv(c.text, c.from, c.to), std::nullopt) << c.from << " -> " << c.to;
    }
}

// Each pair in both directions; the trail byte 0x80 and the signs near the euro included.
TEST(TextEncoding, OrdinaryCharactersRoundTrip) {
    const struct {
        std::string utf8;
        std::string gbk;
    } pairs[] = {
        {"\xC2\xB7", "\xA1\xA4"},         // middle dot
        {"\xE2\x80\x94", "\xA1\xAA"},     // em dash
        {"\xE2\x80\xA6", "\xA1\xAD"},     // ellipsis
        {"\xC2\xA4", "\xA1\xE8"},         // currency sign
        {"\xEF\xBF\xA5", "\xA3\xA4"},     // full-width yen
        {"a\xE4\xBA\x90z", "a\x81\x80z"}, // a pair whose trail byte is 0x80
    };
    for (const auto& p : pairs) {
        EXPECT_EQ(host::iconv(p.utf8, "UTF-8", "GBK"), p.gbk) << p.utf8;
        EXPECT_EQ(host::iconv(p.gbk, "GBK", "UTF-8"), p.utf8) << p.utf8;
    }
    // Tag characters and the euro sign are refused for GBK alone.
    const std::string tagAndEuro = "\xF3\xA0\x81\x81\xE2\x82\xAC";
    EXPECT_EQ(host::iconv(tagAndEuro, "UTF-8", "UTF-8"), tagAndEuro);
}
