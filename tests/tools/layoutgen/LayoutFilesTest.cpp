/*
 * Runs the generator on real files in a temporary folder and checks what is on disk afterwards.
 * One test takes a single source through three states in turn, with an ipad variant, without it
 * and with an error, and ends on a source path that does not exist. Each step relies on the output
 * that the step before it left in the same folder.
 */
#include "support/TempDir.h"
#include "tools/layoutgen/LayoutGen.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using layoutgen::generateFiles;

void write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LayoutFiles, WritesEachDocumentAndRemovesAVariantNoLongerAskedFor) {
    test::TempDir dir;
    const fs::path source = dir / "ui_t.layout";
    const fs::path out = dir / "out";
    write(dir / "common.parts", "define Std Button size=10,10\n");
    write(source, "import common\nPanel pnl_root\n  Std btn_ok position=1,1 position@ipad=2,2\n");
    std::vector<std::string> errors;
    ASSERT_TRUE(generateFiles(source, out, errors));
    EXPECT_TRUE(errors.empty());
    EXPECT_NE(read(out / "ui_t.json").find("\"btn_ok\""), std::string::npos);
    // Among the source's values the base position is 1,1 and the part's size 10,10, so a "2," has
    // to come from position@ipad=2,2.
    EXPECT_NE(read(out / "ui_t_ipad.json").find("2,"), std::string::npos);
    EXPECT_FALSE(fs::exists(out / "ui_t_iphone4.json"));

    write(source, "Panel pnl_root\n  Button btn_ok position=1,1\n");
    ASSERT_TRUE(generateFiles(source, out, errors));
    EXPECT_TRUE(fs::exists(out / "ui_t.json"));
    EXPECT_FALSE(fs::exists(out / "ui_t_ipad.json"));

    // A source with errors writes nothing: the documents of the last good source stay.
    const std::string good = read(out / "ui_t.json");
    write(source, "Panel pnl_root\n  Buton btn_ok\n");
    EXPECT_FALSE(generateFiles(source, out, errors));
    EXPECT_EQ(errors, std::vector<std::string>{source.string() + ":2: unknown kind or part \"Buton\""});
    EXPECT_EQ(read(out / "ui_t.json"), good);

    // Emptied so that the comparison below sees the messages of this call alone.
    errors.clear();
    EXPECT_FALSE(generateFiles(dir / "none.layout", out, errors));
    EXPECT_EQ(errors, std::vector<std::string>{(dir / "none.layout").string() + ": not readable"});
}

} // namespace
