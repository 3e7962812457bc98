#pragma once

// Bitmap fonts: the common text descriptor (".fnt") of glyph pages. Lines are a tag and
// key=value pairs (values may be quoted); the tags read are
//   info    size (negative when given in pixels; its magnitude is the font size)
//   common  lineHeight (required, above 0), base, pages
//   page    id, file (the page image, relative to the descriptor)
//   char    id (the code point), x, y, width, height (the glyph's rectangle in its page,
//           from the top left), xoffset, yoffset (from the pen and the line's top), xadvance,
//           page
//   kerning first, second, amount
// and others are skipped. A descriptor without a usable "common" line, without pages, or
// with a page image that is missing or unreadable is refused. A char or kerning line that is
// broken, or a glyph outside its page or on a page that does not exist, is left out. Each
// problem is one log line naming the file and the line.

#include "platform/engine/Geometry.h"
#include "platform/engine/Texture.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct BitmapGlyph {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int xoffset = 0;
    int yoffset = 0;
    int xadvance = 0;
    int page = 0;
};

class BitmapFont {
public:
    // The file as it was asked for (log lines name it).
    std::string file;
    double size = 0;
    double lineHeight = 0;
    double base = 0;
    std::vector<TexturePtr> pages;
    std::unordered_map<char32_t, BitmapGlyph> glyphs;

    // nullptr when the font has no glyph for the code point.
    const BitmapGlyph* glyph(char32_t codePoint) const;
    int kerning(char32_t first, char32_t second) const;
    void setKerning(char32_t first, char32_t second, int amount);
    // How far a code point moves the pen: its advance, or for a code point the font lacks the
    // space's advance (0 without a space), with one log line per font and code point.
    int advance(char32_t codePoint) const;

private:
    std::map<std::pair<char32_t, char32_t>, int> kerning_;
    // Code points already reported missing; the engine runs on one thread.
    mutable std::set<char32_t> reportedMissing_;
};

// The page image named in a descriptor (as written) to its texture; nullptr or a placeholder
// when it cannot be had.
using BitmapPageLoader = std::function<TexturePtr(std::string_view file)>;

// Nothing when the descriptor is refused (with its log line).
std::optional<BitmapFont> parseBitmapFont(std::string_view text, std::string_view file,
                                          const BitmapPageLoader& loadPage);

// Parsed fonts by path (through the file utilities; pages relative to the descriptor, through
// the texture cache). A font that could not be read is remembered as such, so it is reported
// once. One cache per process.
class BitmapFontCache {
public:
    static BitmapFontCache& instance();

    // nullptr when the file is missing or refused (with a log line the first time).
    std::shared_ptr<const BitmapFont> font(std::string_view path);
    void removeAll() { fonts_.clear(); }

private:
    std::map<std::string, std::shared_ptr<const BitmapFont>, std::less<>> fonts_;
};

inline BitmapFontCache& bitmapFonts() {
    return BitmapFontCache::instance();
}

} // namespace engine
