/*
 * Feeds JSON documents to parseRichContentJson and checks the typed parts that come out, the
 * defaults of absent members and the log lines for what is dropped. A text that is no JSON gives
 * no content at all, while JSON without an element list gives content with no parts. One unusable
 * element costs only itself, and its neighbours are still read.
 */
#include "client/utils/richtext/RichContent.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

// std::get_if gives null when the variant holds another kind, which the second check reports; at()
// throws for an index past the end.
template <class Part>
const Part& partAt(const RichContent& content, std::size_t i) {
    EXPECT_LT(i, content.parts.size());
    const Part* part = std::get_if<Part>(&content.parts.at(i));
    EXPECT_NE(part, nullptr) << "part " << i << " is of another kind";
    return *part;
}

TEST(RichContent, EveryKindWithItsMembersAndDefaults) {
    // An id may be a number or a string of digits, and a fraction is cut off: 3001.9 is expected
    // as 3001.
    const auto content = parseRichContentJson(R"({"s": [
        {"t": "text", "s": "道友", "c": "80FF0000", "f_s": 20, "tag": 1000, "o": "FF000000"},
        {"t": "text", "s": "plain", "c": "ffffffff"},
        {"t": "image", "p": "res/UI/a.png", "c": "7F00FF00", "tag": 1001},
        {"t": "image", "p": "res/UI/b.png"},
        {"t": "herodata", "type": 10100},
        {"t": "equipdata", "type": "2006", "f_s": 30},
        {"t": "treasuredata", "type": 3001.9},
        {"t": "itemdata", "type": 5101},
        {"t": "playerdata", "id": "123456", "name": "小仙"}
    ]})");
    ASSERT_TRUE(content);
    ASSERT_EQ(content->parts.size(), 9u);

    const auto& text = partAt<RichTextPart>(*content, 0);
    EXPECT_EQ(text.text, "道友");
    // Alpha 80 in hex is 128, and the remaining FF0000 is red.
    EXPECT_EQ(text.color, (ColorCode{{255, 0, 0}, 128}));
    EXPECT_EQ(text.fontSize, 20);
    EXPECT_EQ(text.tag, 1000);
    EXPECT_EQ(text.outline, (engine::Color3{0, 0, 0}));
    const auto& plain = partAt<RichTextPart>(*content, 1);
    // Size 16, tag 0 and no outline are what a text gets when it names none.
    EXPECT_EQ(plain.fontSize, 16);
    EXPECT_EQ(plain.tag, 0);
    EXPECT_FALSE(plain.outline);

    const auto& image = partAt<RichImagePart>(*content, 2);
    EXPECT_EQ(image.path, "res/UI/a.png");
    EXPECT_EQ(image.tint, (ColorCode{{0, 255, 0}, 127}));
    EXPECT_EQ(image.tag, 1001);
    // An image without "c" gets opaque white as its tint.
    EXPECT_EQ(partAt<RichImagePart>(*content, 3).tint, (ColorCode{{255, 255, 255}, 255}));

    // The size is 24 unless the element carries "f_s", as the equipment link at index 5 does with
    // 30.
    struct LinkCase {
        std::size_t at;
        RichLinkKind kind;
        std::int64_t id;
        double size;
    };
    for (const LinkCase& c :
         {LinkCase{4, RichLinkKind::Hero, 10100, 24}, LinkCase{5, RichLinkKind::Equipment, 2006, 30},
          LinkCase{6, RichLinkKind::Treasure, 3001, 24}, LinkCase{7, RichLinkKind::Item, 5101, 24},
          LinkCase{8, RichLinkKind::Player, 123456, 24}}) {
        const auto& link = partAt<RichLinkPart>(*content, c.at);
        EXPECT_EQ(link.kind, c.kind) << c.at;
        EXPECT_EQ(link.id, c.id) << c.at;
        EXPECT_EQ(link.fontSize, c.size) << c.at;
        EXPECT_TRUE(link.source.isTable()) << c.at;
    }
    EXPECT_EQ(partAt<RichLinkPart>(*content, 8).playerName, "小仙");
}

TEST(RichContent, UnknownKindsAndBrokenElementsAreSkippedWithALine) {
    test::LogCapture log;
    // Three of the eleven elements survive: the second, the fourth and the last. A missing text,
    // path or usable id drops the element, but an unreadable colour only falls back to black and
    // an unreadable outline to none.
    const auto content = parseRichContentJson(R"({"s": [
        {"t": "video", "p": "x.mp4"},
        {"t": "text", "s": "kept"},
        {"t": "text", "c": "FFFFFFFF"},
        {"t": "text", "s": "bad colour", "c": "red", "o": "black"},
        {"t": "image"},
        {"t": "herodata", "type": "10a"},
        {"t": "equipdata"},
        {"t": "playerdata", "id": {"n": 1}},
        "just a string",
        {"s": "no kind"},
        {"t": "playerdata", "id": 77}
    ]})");
    ASSERT_TRUE(content);
    ASSERT_EQ(content->parts.size(), 3u);
    EXPECT_EQ(partAt<RichTextPart>(*content, 0).text, "kept");
    EXPECT_EQ(partAt<RichTextPart>(*content, 0).color, (ColorCode{{0, 0, 0}, 255}))
        << "no colour shows black";
    const auto& badColour = partAt<RichTextPart>(*content, 1);
    EXPECT_EQ(badColour.color, (ColorCode{{0, 0, 0}, 255}));
    EXPECT_FALSE(badColour.outline);
    EXPECT_EQ(partAt<RichLinkPart>(*content, 2).playerName, "77") << "a player without a name shows the id";

    EXPECT_TRUE(log.contains("element 1 skipped: an unknown kind \"video\""));
    // The log counts elements from one, so the bare string at array index 8 is element 9.
    for (const char* place : {"element 3 ", "element 5 ", "element 6 ", "element 7 ", "element 8 ",
                              "element 9 ", "element 10 "}) {
        EXPECT_TRUE(log.contains(place)) << place;
    }
}

TEST(RichContent, DocumentsThatCannotBeShown) {
    test::LogCapture log;
    EXPECT_FALSE(parseRichContentJson(R"({"s": [)"));
    EXPECT_TRUE(log.contains("解析richttext错误{\"s\": ["));

    for (const char* json : {"{}", R"({"s": "text"})", "[1, 2]", "5", "null"}) {
        // Clearing makes sure that the line found below was written for this document and not for
        // an earlier one.
        log.clear();
        const auto content = parseRichContentJson(json);
        ASSERT_TRUE(content) << json;
        EXPECT_TRUE(content->parts.empty()) << json;
        EXPECT_TRUE(log.contains("no element list")) << json;
    }
}

} // namespace
