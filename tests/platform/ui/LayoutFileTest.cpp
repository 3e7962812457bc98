/*
 * Writes layout and atlas files into a resource folder, loads them by name and form type, and
 * checks which variant and which atlases were taken. The first two tests go through loadLayout,
 * whose options carry the form type and a lookup that the fixture answers from its own map. Disk
 * content and packed content thus stay apart, and both must be in place before the load. The last
 * test mostly hands faulty JSON to readLayout and compares the reported problems.
 */
#include "platform/ui/LayoutFile.h"

#include "platform/engine/SpriteFrameCache.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/UiFixture.h"
#include "platform/ui/WidgetLookup.h"
#include "support/LogCapture.h"

#include <map>

namespace {

using namespace ui;

class LayoutFiles : public test::UiTest {
protected:
    // The quote before the closing bracket belongs to the JSON, so rootName lands between quotes
    // unescaped and must hold no quote or backslash.
    static std::string layoutNamed(const std::string& rootName) {
        return R"({"layout": 1, "root": {"kind": "Panel", "name": ")" + rootName + R"("}})";
    }
    static std::string atlas(const std::string& frame) {
        return R"({"texture": "atlas.png", "frames": [{"name": ")" + frame +
               R"(", "x": 0, "y": 0, "w": 8, "h": 8}]})";
    }
    // The lookup captures this and searches packedFiles at call time, so the options must not
    // outlive the fixture; a path with no entry gives nullopt.
    LayoutOptions withPacked(std::string form) {
        return {std::move(form), [this](const std::string& path) -> std::optional<std::string> {
                    auto it = packedFiles.find(path);
                    return it == packedFiles.end() ? std::nullopt : std::optional(it->second);
                }};
    }
    std::map<std::string, std::string> packedFiles;
};

TEST_F(LayoutFiles, TheFormTypeChoosesTheVariantOnDiskOrInThePackedResources) {
    write(packed / "res/UI/ui_a.json", layoutNamed("base"));
    write(packed / "res/UI/ui_a_ipad.json", layoutNamed("tablet"));
    packedFiles["res/UI/ui_b_iphone4.json"] = layoutNamed("small phone");
    packedFiles["res/UI/ui_b_ipad.json"] = "";
    write(packed / "res/UI/ui_b.json", layoutNamed("base"));

    struct Case {
        const char* file;
        const char* form;
        const char* rootName;
    };
    // ui_a has no iphone4 variant, so that form falls back to the base file; the iphone4 variant
    // of ui_b is only in the packed map and still wins over the base file on disk.
    for (const Case& c :
         {Case{"res/UI/ui_a.json", "ipad", "tablet"}, Case{"res/UI/ui_a.json", "iphone4", "base"},
          Case{"res/UI/ui_a.json", "iphone5", "base"}, Case{"res/UI/ui_b.json", "iphone4", "small phone"},
          Case{"res/UI/ui_b.json", "ipad", "base"}}) {
        LoadedLayout loaded = loadLayout(c.file, withPacked(c.form));
        ASSERT_TRUE(loaded.root) << c.file << " " << c.form;
        EXPECT_EQ(loaded.root->name(), c.rootName) << c.file << " " << c.form;
    }
}

TEST_F(LayoutFiles, AtlasesAreTheChosenFilesOwnAndOnlyThoseOnDisk) {
    write(packed / "res/UI/atlas.png", png(8, 8));
    write(packed / "res/UI/ui_c.json",
          R"({"layout": 1, "root": {"kind": "Image", "texture": {"frame": "base2.png"}}})");
    write(packed / "res/UI/ui_c_ipad.json",
          R"({"layout": 1, "root": {"kind": "Image", "texture": {"frame": "pad1.png"}}})");
    // Number 2 without a number 1: the phone load below still finds it, so a gap in the numbers
    // does not end the search.
    write(packed / "res/UI/ui_c2.plist", atlas("base2.png"));
    write(packed / "res/UI/ui_c_ipad1.plist", atlas("pad1.png"));
    write(packed / "res/UI/ui_c_ipad6.plist", atlas("pad6.png"));
    packedFiles["res/UI/ui_c_ipad2.plist"] = atlas("packed.png");

    LoadedLayout pad = loadLayout("res/UI/ui_c.json", withPacked("ipad"));
    EXPECT_EQ(pad.atlases, std::vector<std::string>{"res/UI/ui_c_ipad1.plist"});
    ASSERT_TRUE(pad.root);
    // The image looks up pad1.png while it is being built, so its atlas has to be in the frame
    // cache by then.
    EXPECT_FALSE(static_cast<ImageView&>(*pad.root).sprite().isPlaceholder()) << "frames load before widgets";
    EXPECT_EQ(engine::spriteFrameCache().spriteFrameByName("pad6.png"), nullptr) << "at most five atlases";
    EXPECT_EQ(engine::spriteFrameCache().spriteFrameByName("packed.png"), nullptr);

    LoadedLayout phone = loadLayout("res/UI/ui_c.json", withPacked("iphone5"));
    EXPECT_EQ(phone.atlases, std::vector<std::string>{"res/UI/ui_c2.plist"});
}

TEST_F(LayoutFiles, BadDocumentsAreReportedAndLoseOnlyTheBadParts) {
    // The dropped Widget3D takes btn_lost with it yet still counts as a child, which makes the
    // bare string number 4. Problems come in document order, except that within btn_ok the unknown
    // colour follows the checked properties although it is written before color.
    LayoutDocument doc =
        readLayout(R"({"layout": 1, "root": {"kind": "Panel", "name": "pnl_root", "children": [
        {"kind": "Widget3D", "name": "odd", "children": [{"kind": "Button", "name": "btn_lost"}]},
        {"kind": "Button", "name": "btn_ok", "size": "big", "colour": [1, 2, 3], "color": [300, 0, 0]},
        {"kind": "Text", "name": "lbt_a", "text": 5, "fontSize": 18},
        "text"]}})");
    ASSERT_TRUE(doc.root);
    EXPECT_EQ(doc.problems, (std::vector<std::string>{
                                "pnl_root/odd: unknown kind \"Widget3D\"",
                                "pnl_root/btn_ok: \"size\" must be two numbers",
                                "pnl_root/btn_ok: \"color\" must be three numbers 0..255 (red, green, blue)",
                                "pnl_root/btn_ok: unknown property \"colour\"",
                                "pnl_root/lbt_a: \"text\" must be a text",
                                "pnl_root/#4: a widget must be an object",
                            }));
    EXPECT_NE(findPath(doc.root.get(), "btn_ok"), nullptr);
    EXPECT_EQ(findFirstByName(doc.root.get(), "btn_lost"), nullptr);

    // Unclosed JSON, an array instead of an object, no layout key and no root: in these cases no
    // widget is returned, only problems.
    for (const char* broken : {"{", "[]", R"({"root": {"kind": "Panel"}})", R"({"layout": 1})"}) {
        EXPECT_FALSE(readLayout(broken).root) << broken;
        EXPECT_FALSE(readLayout(broken).problems.empty()) << broken;
    }

    test::LogCapture log;
    EXPECT_FALSE(loadLayout("res/UI/nowhere.json").root);
    EXPECT_TRUE(log.contains("layout res/UI/nowhere.json: file not found"));
}

} // namespace
