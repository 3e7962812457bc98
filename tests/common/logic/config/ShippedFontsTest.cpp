// The bitmap fonts are drawn for listed characters only (res/Fonts/<name>.txt): every
// character of the shipped partner names and skill names has its glyph, or a new name would
// draw spaces.

#include "common/logic/config/LoadConfigs.h"
#include "platform/engine/BitmapFont.h"
#include "platform/engine/TextMetrics.h"
#include "platform/host/core/FileIo.h"
#include "platform/host/core/TextEncoding.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

const std::filesystem::path kFonts = std::filesystem::path(IC_RESOURCE_ROOT) / "res/Fonts";

// The shipped font as the labels read it; only its glyph table matters here, so every page is
// taken as large enough.
engine::BitmapFont shippedFont(const std::string& name) {
    const std::optional<std::string> text = host::readFile(kFonts / name);
    EXPECT_TRUE(text) << name;
    const std::optional<engine::BitmapFont> font =
        engine::parseBitmapFont(text.value_or(""), name, [](std::string_view page) {
            return std::make_shared<const engine::Texture>(
                engine::Texture{std::string(page), {1 << 16, 1 << 16}, false, 1});
        });
    EXPECT_TRUE(font) << name;
    return font.value_or(engine::BitmapFont{});
}

// The characters of the table texts that the font has no glyph for, each once, named by the
// first text that has it.
template <class Row>
std::vector<std::string> missingGlyphs(const RowTable<Row>& table, const engine::BitmapFont& font) {
    std::vector<std::string> missing;
    std::set<char32_t> seen;
    for (const Row& row : table) {
        const std::optional<std::string> utf8 = host::iconv(row.name, "GBK", "UTF-8");
        if (!utf8) {
            ADD_FAILURE() << "the name of row " << row.id << " is no GBK text";
            continue;
        }
        for (std::string_view rest = *utf8; !rest.empty();) {
            const engine::Utf8Sequence character = engine::utf8Decode(rest);
            if (font.glyph(character.codePoint) == nullptr && seen.insert(character.codePoint).second) {
                missing.push_back(std::string(rest.substr(0, character.length)) + " of " + *utf8);
            }
            rest.remove_prefix(character.length);
        }
    }
    return missing;
}

TEST(ShippedFonts, EveryCharacterOfThePartnerAndSkillNamesHasItsGlyph) {
    ASSERT_TRUE(loadConfigs(fileConfigLoader(IC_RESOURCE_ROOT)));
    EXPECT_EQ(missingGlyphs(g_heroConfig, shippedFont("cardname.fnt")), std::vector<std::string>{});
    EXPECT_EQ(missingGlyphs(g_skillConfig, shippedFont("xiaojineng.fnt")), std::vector<std::string>{});
}

} // namespace
