#pragma once

// Laying text out in a bitmap font, for measuring and drawing alike. Each UTF-8 code point
// moves the pen by the kerning after the code point before it on the line and by its advance
// (BitmapFont::advance: a code point the font lacks takes the space's advance and draws
// nothing). "\n" starts a new line; with a wrap width above 0 a line also breaks before the
// code point that would pass it (a line holds at least one). A line is the font's line height
// high; the text's size is its widest line by the number of lines.

#include "platform/engine/BitmapFont.h"

#include <string_view>
#include <vector>

namespace engine {

struct PlacedGlyph {
    const BitmapGlyph* glyph = nullptr;
    char32_t codePoint = 0;
    // In the label's space (y up).
    Rect rect;
};

Size measureBitmapText(const BitmapFont& font, std::string_view utf8, double wrapWidth);

// The glyphs that draw something, placed in a box of the given size: lines from its top, each
// moved right by `align` (0 left, 0.5 centre, 1 right) of the room the line leaves.
void placeBitmapText(const BitmapFont& font, std::string_view utf8, double wrapWidth, double align, Size box,
                     std::vector<PlacedGlyph>& out);

} // namespace engine
