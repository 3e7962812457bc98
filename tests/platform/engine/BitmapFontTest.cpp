/*
 * Tests bitmap fonts in two stages. The reader tests parse descriptor text held in memory with a
 * fake page loader, and check what is accepted, what is refused and which message is logged. The
 * file tests load a small real font through the font cache and check how labels measure and place
 * its glyphs, what they fall back to without a font, and that fonts and page textures are shared.
 */
#include "platform/engine/BitmapFont.h"

#include "ResourceFixture.h"
#include "platform/engine/BitmapText.h"
#include "platform/engine/Label.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace engine;

// Pages of a parsed descriptor: "p.png" is 32 x 16, anything else is missing.
TexturePtr fakePage(std::string_view file) {
    // A null result is how the loader tells the reader that a page cannot be read.
    if (file != "p.png") {
        return nullptr;
    }
    return std::make_shared<const Texture>(Texture{"p.png", {32, 16}, false, 1});
}

const char* kHead =
    "info face=\"t\" size=10\ncommon lineHeight=12 base=9 pages=1\npage id=0 file=\"p.png\"\n";

std::optional<BitmapFont> parse(const std::string& text) {
    return parseBitmapFont(text, "t.fnt", fakePage);
}

TEST(BitmapFontReader, ReadsGlyphsKerningAndLineMetrics) {
    // The text mixes both kinds of line ending, uneven spacing, a char without a page and an
    // unknown line; none of these may stop the reading.
    const auto font = parse(std::string(kHead) +
                            "chars count=2\r\n"
                            "char id=65   x=1 y=2 width=6 height=8 xoffset=-1 yoffset=3 xadvance=7 page=0\r\n"
                            "char id=20013 x=10 y=0 width=10 height=10 xoffset=0 yoffset=0 xadvance=11\n"
                            "kerning first=65 second=20013 amount=-2\n"
                            "mystery line=1\n");
    ASSERT_TRUE(font);
    EXPECT_DOUBLE_EQ(font->size, 10);
    EXPECT_DOUBLE_EQ(font->lineHeight, 12);
    EXPECT_DOUBLE_EQ(font->base, 9);
    ASSERT_EQ(font->pages.size(), 1u);
    const BitmapGlyph* a = font->glyph(U'A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(
        (std::vector<int>{a->x, a->y, a->width, a->height, a->xoffset, a->yoffset, a->xadvance, a->page}),
        (std::vector<int>{1, 2, 6, 8, -1, 3, 7, 0}));
    ASSERT_NE(font->glyph(U'中'), nullptr);
    // Kerning depends on the order of the pair: the reverse order has no entry and gives 0.
    EXPECT_EQ(font->kerning(U'A', U'中'), -2);
    EXPECT_EQ(font->kerning(U'中', U'A'), 0);
}

TEST(BitmapFontReader, RefusesADescriptorItCannotUse) {
    // The logged text is matched as a part of the line. It carries a line number where one line is
    // to blame, and only the file name where something is absent from the whole descriptor.
    struct Case {
        std::string text;
        const char* logged;
    };
    const Case cases[] = {
        {"", "t.fnt: no \"common\" line"},
        {"BMF\x03\x01\x02", "t.fnt: no \"common\" line"},
        {"common lineHeight=0 pages=1\npage id=0 file=\"p.png\"\n", "t.fnt:1: \"lineHeight\""},
        {"common lineHeight=ten pages=1\npage id=0 file=\"p.png\"\n", "t.fnt:1: \"lineHeight\""},
        {"common lineHeight=12 pages=100000\n", "t.fnt:1: \"pages\" out of range"},
        {"common lineHeight=12\n", "t.fnt: no pages"},
        {"common lineHeight=12 pages=1\npage id=0 file=\"none.png\"\n", "page 0 not readable: none.png"},
        {"common lineHeight=12 pages=2\npage id=0 file=\"p.png\"\n", "page 1 missing"},
        {"common lineHeight=12 pages=1\npage id=0\n", "t.fnt:2: a page needs an id and a file"},
        {"common lineHeight=12 pages=1\npage id=0 file=\"p.png\"\npage id=0 file=\"p.png\"\n", "given twice"},
    };
    for (const Case& c : cases) {
        test::LogCapture log;
        EXPECT_FALSE(parse(c.text)) << c.text;
        EXPECT_TRUE(log.contains(c.logged)) << c.text;
    }
}

TEST(BitmapFontReader, LeavesOutBrokenAndOutOfRangeGlyphsWithALineEach) {
    struct Case {
        const char* line;
        const char* logged;
    };
    // The fake page is 32 x 16: x 30 + 6 = 36 and y 10 + 8 = 18 both run over its edge. 1114112 is
    // one past the last Unicode code point, 0x10FFFF. The pair of 2147483647 would overflow a
    // 32-bit sum, and must still count as outside.
    const Case cases[] = {
        {"char id=66 x=1 y=1 width=6 xadvance=7", "t.fnt:4: a char needs"},
        {"char id=66 x=1 y=1 width=6 height=8 xadvance=seven", "t.fnt:4: a char needs"},
        {"char id=66 x=1 y=1 width=6 height=8.5 xadvance=7", "t.fnt:4: a char needs"},
        {"char id=-1 x=1 y=1 width=6 height=8 xadvance=7", "t.fnt:4: char -1 out of range"},
        {"char id=1114112 x=1 y=1 width=6 height=8 xadvance=7", "t.fnt:4: char 1114112 out of range"},
        {"char id=66 x=-1 y=1 width=6 height=8 xadvance=7", "t.fnt:4: char 66 out of range"},
        {"char id=66 x=1 y=1 width=6 height=8 xadvance=-7", "t.fnt:4: char 66 out of range"},
        {"char id=66 x=30 y=1 width=6 height=8 xadvance=7", "t.fnt:4: char 66 lies outside its page"},
        {"char id=66 x=0 y=10 width=6 height=8 xadvance=7", "t.fnt:4: char 66 lies outside its page"},
        {"char id=66 x=2147483647 y=0 width=2147483647 height=8 xadvance=7", "lies outside its page"},
        {"char id=66 x=0 y=0 width=6 height=8 xadvance=7 page=1", "t.fnt:4: char 66 is on page 1"},
        {"char id=66 x=0 y=0 width=6 height=8 xadvance=99999999999", "t.fnt:4: a char needs"},
        {"kerning first=66 second=x amount=1", "t.fnt:4: a kerning needs"},
    };
    for (const Case& c : cases) {
        test::LogCapture log;
        // A good char follows each faulty line, so finding it shows that a bad line costs only
        // itself and not the font.
        const auto font =
            parse(std::string(kHead) + c.line + "\nchar id=67 x=0 y=0 width=6 height=8 xadvance=7\n");
        ASSERT_TRUE(font) << c.line;
        EXPECT_EQ(font->glyph(U'B'), nullptr) << c.line;
        EXPECT_NE(font->glyph(U'C'), nullptr) << c.line;
        EXPECT_TRUE(log.contains(c.logged)) << c.line;
    }
    test::LogCapture log;
    const auto twice = parse(std::string(kHead) + "char id=66 x=0 y=0 width=6 height=8 xadvance=7\n" +
                             "char id=66 x=8 y=0 width=6 height=8 xadvance=9\n");
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->glyph(U'B')->xadvance, 7);
    EXPECT_TRUE(log.contains("t.fnt:5: char 66 given twice"));
}

// The hand-made font of this folder: "A" advances 8, "B" 7, the space 4, "中" 11; the pair
// "AB" kerns by -1; lines are 12 high.
class BitmapFontFile : public test::ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        // The packed folder, where tests write their own files, is searched ahead of the test data
        // that holds the real font.
        host::fileUtils().setSearchPaths({packed.path().string() + "/", IC_TEST_DATA "/"});
        // Each test has to load its fonts afresh, since some of them count messages that are
        // logged once per font.
        bitmapFonts().removeAll();
    }
    void TearDown() override {
        bitmapFonts().removeAll();
        ResourceTest::TearDown();
    }
};

TEST_F(BitmapFontFile, LabelsMeasureTheSumOfAdvancesAndKerningByLineHeight) {
    struct Case {
        const char* text;
        double wrap;
        Size size;
    };
    // "AB" is 8 + 7 - 1 = 14 and "A B" is 8 + 4 + 7 = 19. "ABAB" breaks into two lines of 14 to
    // fit 15, while a single "A" cannot break and stays 8 wide in 5. A character without a glyph,
    // or an invalid byte, takes 4 like a space, so "AxB" is 8 + 4 + 7. Empty text still has the
    // height of one line.
    const Case cases[] = {
        {"AB", 0, {14, 12}},  {"BA", 0, {15, 12}},    {"A B", 0, {19, 12}},   {"中A", 0, {19, 12}},
        {"", 0, {0, 12}},     {"A\nAB", 0, {14, 24}}, {"ABAB", 15, {14, 24}}, {"A", 5, {8, 12}},
        {"AxB", 0, {19, 12}}, {"A\xFF", 0, {12, 12}},
    };
    for (const Case& c : cases) {
        auto label = Label::createWithBMFont(c.text, "fonts/tiny.fnt");
        ASSERT_NE(label->bitmapFont(), nullptr);
        label->setDimensions({c.wrap, 0});
        // With a wrap width the label's box takes exactly that width, while the measuring function
        // returns the widest line.
        EXPECT_EQ(label->contentSize(), (Size{c.wrap > 0 ? c.wrap : c.size.width, c.size.height})) << c.text;
        EXPECT_EQ(measureBitmapText(*label->bitmapFont(), c.text, c.wrap), c.size) << c.text;
    }
    EXPECT_DOUBLE_EQ(Label::createWithBMFont("A", "fonts/tiny.fnt")->fontSize(), 10);
}

TEST_F(BitmapFontFile, AMissingGlyphIsLoggedOncePerFontAndDrawsNothing) {
    test::LogCapture log;
    auto label = Label::createWithBMFont("xAx", "fonts/tiny.fnt");
    label->setString("xx");
    // The character occurs four times over two strings, but only its first use may be logged.
    EXPECT_EQ(std::count_if(
                  log.lines().begin(), log.lines().end(),
                  [](const std::string& l) { return l.find("no glyph for U+0078") != std::string::npos; }),
              1);
    EXPECT_TRUE(log.contains("bitmap font fonts/tiny.fnt: no glyph for U+0078"));
    label->setString("xAx");
    // The two missing glyphs leave no empty placeholders in the list.
    ASSERT_EQ(label->glyphs().size(), 1u);
    EXPECT_EQ(label->glyphs()[0].codePoint, U'A');
}

TEST_F(BitmapFontFile, GlyphsArePlacedFromTheTopOfTheBoxByOffsetsAndAlignment) {
    const std::shared_ptr<Label> label = Label::createWithBMFont("AB\n中", "fonts/tiny.fnt");
    ASSERT_TRUE(label);
    ASSERT_EQ(label->contentSize(), (Size{14, 24}));
    // The rectangles are read anew at each call, so a change of alignment shows up. Their y is the
    // lower edge: "A" has its top at 24 - 2 = 22 and is 8 high, giving 14, while the second line's
    // top is at 12 and its glyph is 10 high, giving 2.
    const auto rects = [&] {
        std::vector<Rect> r;
        for (const PlacedGlyph& g : label->glyphs()) {
            r.push_back(g.rect);
        }
        return r;
    };
    // "A": pen 0 + xoffset 1, top 24 - yoffset 2; "B": pen 8 - 1 kerning; "中" one line down.
    EXPECT_EQ(rects(), (std::vector<Rect>{{{1, 14}, {6, 8}}, {{7, 14}, {6, 8}}, {{0, 2}, {10, 10}}}));
    // The second line is 11 wide in a box of 14, so it moves right by 3, or by 1.5 when centred;
    // the first line fills the box and stays.
    label->setAlignment(TextAlignment::Right);
    EXPECT_EQ(rects(), (std::vector<Rect>{{{1, 14}, {6, 8}}, {{7, 14}, {6, 8}}, {{3, 2}, {10, 10}}}));
    label->setAlignment(TextAlignment::Center);
    EXPECT_EQ(rects()[2], (Rect{{1.5, 2}, {10, 10}}));
}

TEST_F(BitmapFontFile, AMissingOrRefusedFontFallsBackToTheMeasurerAtSize24AndIsReportedOnce) {
    // This descriptor is readable but its page is not, so the whole font is refused, and its size
    // of 30 must not reach the label.
    write(packed / "fonts/broken.fnt",
          "info size=30\ncommon lineHeight=12 pages=1\npage id=0 file=\"gone.png\"\n");
    for (const char* file : {"fonts/none.fnt", "fonts/broken.fnt"}) {
        test::LogCapture log;
        // The second round must fall back in the same way without logging again, hence the single
        // line expected after both.
        for (int i = 0; i < 2; ++i) {
            auto label = Label::createWithBMFont("ab", file);
            EXPECT_EQ(label->bitmapFont(), nullptr) << file;
            EXPECT_DOUBLE_EQ(label->fontSize(), 24) << file;
            // The fallback gives each of the two letters 12, half the font size.
            EXPECT_EQ(label->contentSize(), (Size{24, 24})) << file;
            EXPECT_TRUE(label->glyphs().empty());
        }
        EXPECT_EQ(log.lines().size(), 1u) << file;
    }
}

TEST_F(BitmapFontFile, PagesAreReadRelativeToTheDescriptorThroughTheTextureCache) {
    const auto font = bitmapFonts().font("fonts/tiny.fnt");
    ASSERT_TRUE(font);
    ASSERT_EQ(font->pages.size(), 1u);
    EXPECT_EQ(font->pages[0]->size, (Size{32, 16}));
    // Comparing pointers shows that the page is the cached texture itself and not a second copy.
    EXPECT_EQ(font->pages[0], textureCache().addImage("fonts/tiny.png"));
    // Asking again returns the same font object.
    EXPECT_EQ(bitmapFonts().font("fonts/tiny.fnt"), font);
}

} // namespace
