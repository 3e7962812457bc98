// Feeds arbitrary bytes to the bitmap-font descriptor reader, its pages 64 x 64 pixels, then
// measures a text with the font: every glyph kept lies inside its page, never a crash.

#include "QuietLog.h"
#include "platform/engine/BitmapFont.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    const auto page = std::make_shared<const engine::Texture>(engine::Texture{"page.png", {64, 64}});
    const auto font = engine::parseBitmapFont(std::string_view(reinterpret_cast<const char*>(data), size),
                                              "fuzz.fnt", [&](std::string_view) { return page; });
    if (!font) {
        return 0;
    }
    for (char32_t c : {U' ', U'A', U'0', U'\u6d4b'}) {
        if (const engine::BitmapGlyph* glyph = font->glyph(c)) {
            if (glyph->x < 0 || glyph->y < 0 || glyph->x + glyph->width > 64 ||
                glyph->y + glyph->height > 64) {
                __builtin_trap();
            }
        }
        (void)font->advance(c);
        (void)font->kerning(c, U'A');
    }
    return 0;
}
