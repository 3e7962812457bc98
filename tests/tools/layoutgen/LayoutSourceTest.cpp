/*
 * Tests the path from layout source text to JSON documents, without touching the disk. Parts files
 * come from a map that stands in for the folder, and the helpers build on each other: parse()
 * gives the raw result with its errors, documents() expects no errors and generates each variant,
 * and root() takes the root widget of the base document. Tests of good sources compare whole JSON
 * values; the error test calls parse() directly and compares complete message lists.
 */
#include "tools/layoutgen/LayoutGen.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using namespace layoutgen;
using Plain = nlohmann::json;

std::map<std::string, std::string> noParts;

// The lookup passed to parseSource turns an imported name into a PartsFile, or nullopt when the
// map lacks it, which ends as the error "no parts file". The file is given the name with ".parts"
// added, and that name is what errors inside it carry, as in "bad.parts:1:".
ParsedSource parse(const std::string& text, const std::map<std::string, std::string>& parts = noParts) {
    return parseSource(text, "t.layout", [&](const std::string& name) -> std::optional<PartsFile> {
        auto it = parts.find(name);
        // The second branch names the optional type outright, because nullopt and a PartsFile have
        // no common type for the conditional operator.
        return it == parts.end() ? std::nullopt
                                 : std::optional<PartsFile>(PartsFile{name + ".parts", it->second});
    });
}

// The documents of a source, compared without regard to member order.
std::vector<Plain> documents(const std::string& text,
                             const std::map<std::string, std::string>& parts = noParts) {
    ParsedSource parsed = parse(text, parts);
    EXPECT_TRUE(parsed.errors.empty()) << parsed.errors.front();
    std::vector<Plain> out;
    // The check above does not stop the test, so a source with errors still gets here and must not
    // have its empty layout dereferenced. The result is then an empty list.
    if (parsed.layout) {
        for (const LayoutDocument& doc : generateDocuments(*parsed.layout)) {
            // Dumping and parsing again gives a plain nlohmann::json, whose objects are kept
            // sorted by key, so the order in which the generator writes members does not affect a
            // comparison.
            out.push_back(Plain::parse(doc.json.dump()));
        }
    }
    return out;
}

Plain root(const std::string& text, const std::map<std::string, std::string>& parts = noParts) {
    std::vector<Plain> docs = documents(text, parts);
    // The first document is the base one, without variant values. With no documents this gives a
    // null value, so the caller's comparison fails instead of reading past the end.
    return docs.empty() ? Plain() : docs.front()["root"];
}

TEST(LayoutSource, EachLineBecomesTheWidgetObjectOfTheDocument) {
    struct Case {
        const char* source;
        const char* root;
    };
    // A dotted key becomes a member of a nested object, so title.text and title.fontSize share one
    // "title". In the raw strings the backslashes reach the layout parser untouched: there \\\n is
    // an escaped backslash followed by an escaped newline, and the expected JSON spells the same
    // two characters the same way.
    const Case cases[] = {
        {"Panel pnl_root", R"({"kind": "Panel", "name": "pnl_root"})"},
        // No name; whole numbers stay whole.
        {"Image tag=3 position=10,-2.5 scale=0.5 visible=false rotation=90",
         R"({"kind": "Image", "tag": 3, "position": [10, -2.5], "scale": 0.5, "visible": false, "rotation": 90})"},
        {"Button btn_ok normal=res/UI/a.png pressed=frame:b.png title.text=确定 title.fontSize=24 "
         "title.color=255,255,0 scale=1,2",
         R"({"kind": "Button", "name": "btn_ok", "normal": "res/UI/a.png", "pressed": {"frame": "b.png"},
             "title": {"text": "确定", "fontSize": 24, "color": [255, 255, 0]}, "scale": [1, 2]})"},
        // Quoted texts keep spaces and '#' (colour markup); \" \\ and \n are escapes.
        {R"(Text lbt_x text="#FFFFFF00两 words \"q\"\\\nnext" align=center outline.width=2 area=100,0)",
         R"({"kind": "Text", "name": "lbt_x", "text": "#FFFFFF00两 words \"q\"\\\nnext", "align": "center",
             "outline": {"width": 2}, "area": [100, 0]})"},
        {"Panel pnl_root size=640,1136\n"
         "  Panel pnl_a backgroundColor=0,0,0 backgroundOpacity=128\n"
         "    Button btn_1\n"
         "  # a comment between siblings\n"
         "\n"
         "  Image img_b layout.align=topRight layout.margin=0,20,30,0\n",
         R"({"kind": "Panel", "name": "pnl_root", "size": [640, 1136], "children": [
               {"kind": "Panel", "name": "pnl_a", "backgroundColor": [0, 0, 0], "backgroundOpacity": 128,
                "children": [{"kind": "Button", "name": "btn_1"}]},
               {"kind": "Image", "name": "img_b", "layout": {"align": "topRight", "margin": [0, 20, 30, 0]}}]})"},
        {"RichText adaptHeight=true\n"
         "  text text=hi color=255,0,0 fontSize=20 outline.color=0,0,0\n"
         "  image path=res/x.png tag=1000\n",
         R"({"kind": "RichText", "adaptHeight": true, "elements": [
               {"type": "text", "text": "hi", "color": [255, 0, 0], "fontSize": 20, "outline": {"color": [0, 0, 0]}},
               {"type": "image", "path": "res/x.png", "tag": 1000}]})"},
        {"ScrollView slv_list direction=vertical bounce=false innerSize=600,2000\n"
         "  Button btn_item1\n",
         R"({"kind": "ScrollView", "name": "slv_list", "direction": "vertical", "bounce": false,
             "innerSize": [600, 2000], "children": [{"kind": "Button", "name": "btn_item1"}]})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(root(c.source), Plain::parse(c.root)) << c.source;
    }
}

TEST(LayoutSource, PartsGiveTheirPropertiesAndChildrenWhereTheyAreUsed) {
    const std::map<std::string, std::string> parts{
        {"common", "# shared\ndefine StdButton Button normal=res/UI/b.png size=160,64\n"}};
    // Caption builds on StdButton, which comes from the imported file, and the nearest value wins.
    // The size goes from 160,64 in StdButton to 180,72 in Caption, and btn_right replaces that
    // with 10,10, while the normal image passes through both levels unchanged. Children add up
    // instead of replacing each other: the part's img_caption comes first, then the img_extra
    // written at the place of use.
    const Plain got = root("import common\n"
                           "define Caption StdButton size=180,72\n"
                           "  Image img_caption tag=123\n"
                           "Panel pnl_root\n"
                           "  Caption btn_left position=1,2\n"
                           "  Caption btn_right size=10,10\n"
                           "    Image img_extra\n",
                           parts);
    EXPECT_EQ(got, Plain::parse(R"({"kind": "Panel", "name": "pnl_root", "children": [
        {"kind": "Button", "name": "btn_left", "normal": "res/UI/b.png", "size": [180, 72], "position": [1, 2],
         "children": [{"kind": "Image", "name": "img_caption", "tag": 123}]},
        {"kind": "Button", "name": "btn_right", "normal": "res/UI/b.png", "size": [10, 10],
         "children": [{"kind": "Image", "name": "img_caption", "tag": 123}, {"kind": "Image", "name": "img_extra"}]}]})"));
}

TEST(LayoutSource, AVariantPropertyMakesADocumentOfThatVariant) {
    const std::vector<Plain> docs = documents("layout design@iphone4=640,960\n"
                                              "define Low Image position=1,1 position@ipad=2,2\n"
                                              "Panel pnl_root size=640,1136 size@iphone4=640,960\n"
                                              "  Button btn_ok position=320,100 position@ipad=300,90\n"
                                              "  Image img_only position@iphone4=5,5\n"
                                              "  Low img_low position=7,7\n");
    // The base document, then ipad, then iphone4, although the source mentions iphone4 first.
    ASSERT_EQ(docs.size(), 3u);
    // img_only has a position for iphone4 alone, so the base document leaves the member out
    // instead of writing a default.
    EXPECT_EQ(docs[0], Plain::parse(R"({"layout": 1, "designSize": [640, 1136], "root": {
        "kind": "Panel", "name": "pnl_root", "size": [640, 1136], "children": [
            {"kind": "Button", "name": "btn_ok", "position": [320, 100]},
            {"kind": "Image", "name": "img_only"},
            {"kind": "Image", "name": "img_low", "position": [7, 7]}]}})"));
    // A property given where a part is used replaces the part's on every device.
    EXPECT_EQ(docs[1]["root"]["children"][0]["position"], Plain::parse("[300, 90]"));
    // The part has position@ipad=2,2, yet the plain 7,7 at the place of use wins on ipad too. A
    // variant value overrides a plain one at its own level, not one given closer to the widget.
    EXPECT_EQ(docs[1]["root"]["children"][2]["position"], Plain::parse("[7, 7]"));
    // No design size is given for ipad, so it falls back to the root's own size for that variant,
    // 640,1136.
    EXPECT_EQ(docs[1]["designSize"], Plain::parse("[640, 1136]"));
    EXPECT_EQ(docs[2]["designSize"], Plain::parse("[640, 960]"));
    EXPECT_EQ(docs[2]["root"]["size"], Plain::parse("[640, 960]"));
    // btn_ok has no iphone4 position, so this document keeps the plain one. The ipad value does
    // not leak into it.
    EXPECT_EQ(docs[2]["root"]["children"][0]["position"], Plain::parse("[320, 100]"));
    EXPECT_EQ(docs[2]["root"]["children"][1]["position"], Plain::parse("[5, 5]"));

    // Without any @variant there is just the base document. Its design size comes from the layout
    // line here, as the root has no size to take it from.
    EXPECT_EQ(documents("layout design=768,1024\nPanel").size(), 1u);
    EXPECT_EQ(documents("layout design=768,1024\nPanel").front()["designSize"], Plain::parse("[768, 1024]"));
}

// Gives depth + 1 lines, each a Panel two spaces further in than the one above. The root is at
// depth 0, so nested(64) has 65 lines and its last widget sits at depth 64.
std::string nested(int depth) {
    std::string text;
    for (int i = 0; i <= depth; ++i) {
        text += std::string(static_cast<std::size_t>(i) * 2, ' ') + "Panel\n";
    }
    return text;
}

TEST(LayoutSource, ErrorsNameTheFileTheLineAndTheReason) {
    struct Case {
        std::string source;
        std::vector<std::string> errors;
    };
    // A parts file with two faults of different kinds, to show that reading goes on past the first
    // and that both are reported ahead of the errors of the importing file.
    const std::map<std::string, std::string> parts{{"bad", "define Std Button size=1\nPanel\n"}};
    // Lists are compared whole, so a case also proves that no follow-on errors appear. The source
    // with the unclosed quote has a bad size on its second line, yet expects the quote error
    // alone. In the case of indents 0, 4 and 2, the last line fails because 2 is neither of the
    // levels open above it. The two nested() cases sit on both sides of the depth limit: 64
    // passes, and 65 fails at its 66th line.
    const Case cases[] = {
        {"# only a comment\n", {"t.layout: no root widget"}},
        {"Panel\nPanel", {"t.layout:2: a layout has one root widget; indent this line under it"}},
        {"Panel\n\tImage", {"t.layout:2: indent with spaces, not tabs"}},
        {"Panel\n    Image\n  Image", {"t.layout:3: the indentation matches no line above"}},
        {"  Panel", {"t.layout:1: the indentation matches no line above"}},
        {"Panle pnl_x", {"t.layout:1: unknown kind or part \"Panle\""}},
        {"Panel size=1", {"t.layout:1: \"size\" must be a width and a height of 0 or more, w,h"}},
        {"Panel size=-1,2", {"t.layout:1: \"size\" must be a width and a height of 0 or more, w,h"}},
        {"Panel texture=a.png", {"t.layout:1: unknown property \"texture\" for Panel"}},
        {"Button normal=frame:", {"t.layout:1: \"normal\" must be an image path or frame:<name>"}},
        {"Text align=middle", {"t.layout:1: \"align\" must be one of left, center, right"}},
        {"Panel color=256,0,0", {"t.layout:1: \"color\" must be three whole numbers 0..255, r,g,b"}},
        {"Panel tag=1.5", {"t.layout:1: \"tag\" must be a whole number"}},
        {"Panel visible=yes", {"t.layout:1: \"visible\" must be true or false"}},
        {"AtlasLabel startChar=ab", {"t.layout:1: \"startChar\" must be one character"}},
        {"Panel position@android=1,1", {"t.layout:1: unknown variant \"android\" (ipad or iphone4)"}},
        {"Panel pnl_a visible=true visible=false", {"t.layout:1: \"visible\" is given twice"}},
        {"Panel pnl_a extra", {"t.layout:1: \"extra\" is not key=value"}},
        {"Panel pnl_a/b", {"t.layout:1: a name holds no /, which separates the names of a path"}},
        {"Text text=\"open\n  Image size=x", {"t.layout:1: a quoted value is not closed"}},
        {"Text text=\xff", {"t.layout:1: not UTF-8"}},
        {"Panel\n  text text=hi", {"t.layout:2: \"text\" elements belong in a RichText"}},
        {"RichText\n  Image", {"t.layout:2: a RichText holds only text and image elements"}},
        {"RichText\n  text tag=1\n    text", {"t.layout:3: an element has nothing below it"}},
        {"PageView\n  Image img_x", {"t.layout:2: a PageView holds only panels, each one page"}},
        {"Panel\ndefine Std Button",
         {"t.layout:2: import, define and layout lines come before the root widget"}},
        {"layout\nlayout design=1,1\nPanel", {"t.layout:2: the layout line comes once"}},
        {"import missing\nPanel", {"t.layout:1: no parts file \"missing.parts\""}},
        {"define button Button\nPanel",
         {"t.layout:1: a part's name starts with a capital letter and holds no =, @ or /"}},
        {"define Panel Button\nPanel", {"t.layout:1: \"Panel\" is already a kind"}},
        {"define Std Button btn_x\nPanel",
         {"t.layout:1: a part has no widget name; give it where the part is used"}},
        // Every error of a file, and those of a parts file by its own name.
        {"import bad\nPanel\n  Image size=x\n  Imag",
         {"bad.parts:1: \"size\" must be a width and a height of 0 or more, w,h",
          "bad.parts:2: a parts file holds only define lines",
          "t.layout:3: \"size\" must be a width and a height of 0 or more, w,h",
          "t.layout:4: unknown kind or part \"Imag\""}},
        {nested(64), {}},
        {nested(65), {"t.layout:66: widgets nested deeper than 64"}},
    };
    for (const Case& c : cases) {
        const ParsedSource parsed = parse(c.source, parts);
        EXPECT_EQ(parsed.errors, c.errors) << c.source;
        // A layout is present exactly when there are no errors. Callers such as documents() depend
        // on this when they dereference it.
        EXPECT_EQ(parsed.layout.has_value(), c.errors.empty()) << c.source;
    }
}

} // namespace
