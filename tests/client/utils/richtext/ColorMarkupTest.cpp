/*
 * Checks how colour codes inside a text cut it into coloured runs, how a single code is parsed,
 * and how foreign text is escaped. A code is a # followed by eight hex digits, alpha first and
 * then red, green and blue.
 */
#include "client/utils/richtext/ColorMarkup.h"

#include <gtest/gtest.h>

namespace {

constexpr ColorCode kRed{{255, 0, 0}, 255};
constexpr ColorCode kGreen{{0, 255, 0}, 255};
constexpr ColorCode kBlue{{0, 0, 255}, 255};
constexpr ColorCode kBlack{{0, 0, 0}, 255};

struct MarkupCase {
    const char* markup;
    std::vector<MarkupRun> shown;
};

TEST(ColorMarkup, RunsAndWhatIsDroppedAroundThem) {
    // Once a run exists, text before the first code is dropped, and so is text behind a # without
    // a valid code: "#FFFF0000a#12short#FF0000FFb" leaves a red "a" and a blue "b". Without a run
    // the whole string shows in black.
    const MarkupCase cases[] = {
        {"no colour at all", {{kBlack, "no colour at all"}}},
        {"#FFFF0000红#FF00FF00绿", {{kRed, "红"}, {kGreen, "绿"}}},
        {"lost#FFFF0000kept", {{kRed, "kept"}}},
        {"#FFFF0000#FF00FF00own colour", {{kGreen, "own colour"}}},
        {"#80FF0000half", {{{{255, 0, 0}, 128}, "half"}}},
        {"#ff00ff00lower", {{kGreen, "lower"}}},
        {"#FFFF0000a#12short#FF0000FFb", {{kRed, "a"}, {kBlue, "b"}}},
        {"#FFFF0000a#GGGGGGGGnot hex#FF0000FFb", {{kRed, "a"}, {kBlue, "b"}}},
        {"#FFFF0000a#", {{kRed, "a"}}},
        {"#FFFF000seven", {{kBlack, "#FFFF000seven"}}},
        {"#FFFFFFFF", {{kBlack, "#FFFFFFFF"}}},
        {"#", {{kBlack, "#"}}},
        {"", {{kBlack, ""}}},
    };
    for (const MarkupCase& c : cases) {
        std::vector<MarkupRun> shown = shownMarkupRuns(c.markup);
        // Must stop the test on a mismatch, since the loop indexes both lists.
        ASSERT_EQ(shown.size(), c.shown.size()) << c.markup;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].text, c.shown[i].text) << c.markup << " run " << i;
            EXPECT_EQ(shown[i].code, c.shown[i].code) << c.markup << " run " << i;
        }
    }
}

TEST(ColorMarkup, ColorCodesAreExactlyEightHexDigits) {
    EXPECT_EQ(parseColorCode("FF8E5512"), (ColorCode{{0x8E, 0x55, 0x12}, 255}));
    // Leading 00 is the alpha, so this code is fully transparent.
    EXPECT_EQ(parseColorCode("00aBcDeF"), (ColorCode{{0xAB, 0xCD, 0xEF}, 0}));
    for (const char* bad : {"", "FFFFFFF", "FFFFFFFFF", "FFFFFFFG", "#FFFFFFF", " FFFFFFF"}) {
        EXPECT_FALSE(parseColorCode(bad)) << bad;
    }
}

TEST(ColorMarkup, AnEscapedTextCanNeitherStartNorEndARun) {
    // Escaping swaps each # for the full-width ＃, so the name stays inside the one yellow run.
    const std::string playerName = "#FFFF0000fake red#";
    const std::string escaped = escapeColorMarkup(playerName);
    EXPECT_EQ(escaped, "＃FFFF0000fake red＃");
    const auto runs = parseColorMarkup("#FFFFFF00" + escaped + " joined");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, escaped + " joined");
    EXPECT_EQ(escapeColorMarkup("仙人 plain"), "仙人 plain");
}

} // namespace
