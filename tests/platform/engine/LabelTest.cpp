/*
 * Checks how text is measured and broken into lines, then how labels arrive at their size. The two
 * table tests call FixedTextMetrics and wrapLines directly and need no engine state. The label
 * test runs on ResourceTest, so it starts with a running scene, empty caches and fresh folders.
 */
#include "platform/engine/Label.h"

#include "ResourceFixture.h"
#include "platform/engine/TextMetrics.h"

#include <gtest/gtest.h>
#include <string_view>
#include <vector>

namespace {

using namespace engine;

TEST(TextMetrics, FixedMetricsAreHalfWidthForAsciiAndFullForTheRest) {
    struct Case {
        const char* text;
        double wrap;
        Size size;
    };
    // At size 20, "a中" is 10 + 20 = 30 wide. A wrap of 45 holds two wide characters, so three take
    // two lines, 40 by 40. A wrap narrower than one character still places it, empty text keeps
    // one line's height, and each invalid UTF-8 byte counts as a wide character.
    const Case cases[] = {
        {"abc", 0, {30, 20}},     {"中文", 0, {40, 20}}, {"a中", 0, {30, 20}}, {"a\nbbb", 0, {30, 40}},
        {"中文字", 45, {40, 40}}, {"中", 5, {20, 20}},   {"", 0, {0, 20}},     {"\xFF\xFE", 0, {40, 20}},
    };
    const FixedTextMetrics metrics;
    for (const auto& c : cases) {
        EXPECT_EQ(metrics.measure(c.text, "", 20, c.wrap), c.size) << c.text;
    }
}

TEST(TextMetrics, WrappedLinesEndAfterWholeWords) {
    struct Case {
        const char* text;
        double wrap;
        std::vector<std::string_view> lines;
    };
    // Fixed metrics at size 20: 10 per ASCII character, 20 per other one.
    const Case cases[] = {
        {"the forge on strengthening", 200, {"the forge on", "strengthening"}},
        {"a world map (clsMapPage)", 200, {"a world map", "(clsMapPage)"}},
        {"two  spaces", 60, {"two", "spaces"}},
        {"abcdefghij", 50, {"abcde", "fghij"}},
        {"中文字", 45, {"中文", "字"}},
        {"出没，不敢出城。", 140, {"出没，不敢出", "城。"}}, // no line begins with a closing mark
        {"go 中文", 60, {"go 中", "文"}},
        {"中a b", 40, {"中a", "b"}},
        {"short\nwords here", 60, {"short", "words", "here"}},
        {"fits", 0, {"fits"}},
    };
    const FixedTextMetrics metrics;
    const auto width = [&metrics](std::string_view piece) {
        return metrics.measure(piece, "", 20, 0).width;
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wrapLines(c.text, c.wrap, width), c.lines) << c.text;
        // The height must agree with the line count, so measuring and wrapping cannot drift apart.
        EXPECT_EQ(metrics.measure(c.text, "", 20, c.wrap).height, 20.0 * static_cast<double>(c.lines.size()))
            << c.text;
    }
}

using test::ResourceTest;

TEST_F(ResourceTest, LabelsTakeTheirSizeFromTheMeasurerOrTheirDimensions) {
    auto label = Label::create("ok", "", 24);
    EXPECT_EQ(label->contentSize(), (Size{24, 24}));
    label->setDimensions({280, 30});
    EXPECT_EQ(label->contentSize(), (Size{280, 30}));

    // No image is written here, so the size comes from the cell alone: four characters of 35 make
    // 140, five make 175.
    auto digits = LabelAtlas::create("/234", "res/UI/jian.png", 35, 63, '/');
    EXPECT_EQ(digits->contentSize(), (Size{140, 63}));
    digits->setString("12345");
    EXPECT_EQ(digits->contentSize(), (Size{175, 63}));
}

} // namespace
