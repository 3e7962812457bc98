// The bitmap fonts are drawn for listed characters only: every character the shipped data can
// put in a font (the names of partners, enemies, gear, treasures, items and keepers, the random
// role names and the loading tips) has its glyph, or the text would draw with gaps.

#include "CH/ch_noticeTips/NoticeTipsData.h"
#include "common/logic/config/LoadConfigs.h"
#include "platform/engine/BitmapFont.h"
#include "platform/engine/TextMetrics.h"
#include "platform/host/core/FileIo.h"
#include "platform/host/core/TextEncoding.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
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

// The characters of the texts that the font has no glyph for, each once, named by the first
// text that has it. Line breaks are layout, not glyphs.
std::vector<std::string> missingGlyphs(const std::vector<std::string>& texts,
                                       const engine::BitmapFont& font) {
    std::vector<std::string> missing;
    std::set<char32_t> seen;
    for (const std::string& text : texts) {
        for (std::string_view rest = text; !rest.empty();) {
            const engine::Utf8Sequence character = engine::utf8Decode(rest);
            if (character.codePoint != U'\n' && font.glyph(character.codePoint) == nullptr &&
                seen.insert(character.codePoint).second) {
                missing.push_back(std::string(rest.substr(0, character.length)) + " of " + text);
            }
            rest.remove_prefix(character.length);
        }
    }
    return missing;
}

// The names of a table's rows, in UTF-8.
template <class Row>
void addNames(const RowTable<Row>& table, std::vector<std::string>& texts) {
    for (const Row& row : table) {
        const std::optional<std::string> utf8 = host::iconv(row.name, "GBK", "UTF-8");
        EXPECT_TRUE(utf8) << "the name of row " << row.id << " is no GBK text";
        texts.push_back(utf8.value_or(""));
    }
}

// Every role name the creation scene can draw: an epithet between its brackets and a given name,
// each made of the syllables of the shipped lists.
std::vector<std::string> randomNameTexts() {
    const std::optional<std::string> text =
        host::readFile(std::filesystem::path(IC_SOURCE_DIR) / "res/client/randomNames.json");
    EXPECT_TRUE(text);
    const nlohmann::json lists = nlohmann::json::parse(text.value_or("{}"));
    std::vector<std::string> texts;
    for (const nlohmann::json& syllables : lists) {
        for (const char* part : {"first", "second"}) {
            for (const nlohmann::json& syllable : syllables.at(part)) {
                texts.push_back(syllable.get_ref<const std::string&>());
            }
        }
        for (const char* bracket : {"open", "close"}) {
            if (syllables.contains(bracket)) {
                texts.push_back(syllables.at(bracket).get_ref<const std::string&>());
            }
        }
    }
    EXPECT_FALSE(texts.empty());
    return texts;
}

TEST(ShippedFonts, EveryCharacterTheDataCanShowInAFontHasItsGlyph) {
    ASSERT_TRUE(loadConfigs(fileConfigLoader(IC_RESOURCE_ROOT)));
    std::vector<std::string> cardNames = randomNameTexts();
    addNames(g_heroConfig, cardNames);
    addNames(g_npcDataConfig, cardNames);
    addNames(g_equipDataConfig, cardNames);
    addNames(g_treasureDataConfig, cardNames);
    addNames(g_itemDataConfig, cardNames);
    addNames(g_keeperDataConfig, cardNames);
    EXPECT_EQ(missingGlyphs(cardNames, shippedFont("cardname.fnt")), std::vector<std::string>{});

    std::vector<std::string> skillNames;
    addNames(g_skillConfig, skillNames);
    EXPECT_EQ(missingGlyphs(skillNames, shippedFont("xiaojineng.fnt")), std::vector<std::string>{});

    std::vector<std::string> hints{noticeTipsData().at("loadingDefault").at("text").get<std::string>()};
    for (const nlohmann::json& tip : noticeTipsData().at("loading")) {
        hints.push_back(tip.at("text").get<std::string>());
    }
    EXPECT_EQ(missingGlyphs(hints, shippedFont("tishiwenzi.fnt")), std::vector<std::string>{});
}

} // namespace
