/*
 * Splits text into lines and turns them into a size or into placed glyphs. Both functions go
 * through breakLines, so text breaks at the same places when measured and when drawn. The placing
 * pass must add kerning and advances just as breakLines does, or the widths used for alignment
 * would not match.
 */
#include "platform/engine/BitmapText.h"

#include "platform/engine/TextMetrics.h"

#include <algorithm>

namespace engine {
namespace {

// The text is a view into the caller's string and leaves out the newline.
struct Line {
    std::string_view text;
    double width = 0;
};

// Calls `onLine` for each line, in order.
template <class OnLine>
void breakLines(const BitmapFont& font, std::string_view utf8, double wrapWidth, OnLine onLine) {
    std::size_t start = 0;
    std::size_t at = 0;
    double width = 0;
    char32_t previous = 0;
    bool empty = true;
    while (at < utf8.size()) {
        if (utf8[at] == '\n') {
            onLine(Line{utf8.substr(start, at - start), width});
            start = ++at;
            width = 0;
            empty = true;
            continue;
        }
        const Utf8Sequence seq = utf8Decode(utf8.substr(at));
        const int advance = font.advance(seq.codePoint);
        double step = (empty ? 0 : font.kerning(previous, seq.codePoint)) + advance;
        // Breaks fall between any two code points, not at words. With width 25 and advances of 10,
        // the third would reach 30, so the line ends at 20.
        if (wrapWidth > 0 && !empty && width + step > wrapWidth) {
            onLine(Line{utf8.substr(start, at - start), width});
            start = at;
            width = 0;
            // The kerning is dropped, as the code point now starts a line.
            step = advance;
        }
        width += step;
        previous = seq.codePoint;
        empty = false;
        at += seq.length;
    }
    // Runs for empty text too, which therefore measures one line high; a trailing newline adds an
    // empty line.
    onLine(Line{utf8.substr(start), width});
}

} // namespace

Size measureBitmapText(const BitmapFont& font, std::string_view utf8, double wrapWidth) {
    double widest = 0;
    int lines = 0;
    breakLines(font, utf8, wrapWidth, [&](const Line& line) {
        widest = std::max(widest, line.width);
        ++lines;
    });
    return {widest, lines * font.lineHeight};
}

void placeBitmapText(const BitmapFont& font, std::string_view utf8, double wrapWidth, double align, Size box,
                     std::vector<PlacedGlyph>& out) {
    out.clear();
    double top = box.height;
    breakLines(font, utf8, wrapWidth, [&](const Line& line) {
        // A line of 60 in a box of 100 starts at 20 when centred.
        double pen = (box.width - line.width) * align;
        char32_t previous = 0;
        for (std::size_t at = 0; at < line.text.size();) {
            const Utf8Sequence seq = utf8Decode(line.text.substr(at));
            if (at > 0) {
                pen += font.kerning(previous, seq.codePoint);
            }
            const BitmapGlyph* g = font.glyph(seq.codePoint);
            if (g != nullptr && g->width > 0 && g->height > 0) {
                // Offsets count down from the line's top, but y points up: top 40, yoffset 5 and
                // height 20 put the bottom edge at 15.
                out.push_back({g, seq.codePoint,
                               Rect{{pen + g->xoffset, top - g->yoffset - g->height},
                                    {static_cast<double>(g->width), static_cast<double>(g->height)}}});
            }
            pen += font.advance(seq.codePoint);
            previous = seq.codePoint;
            at += seq.length;
        }
        top -= font.lineHeight;
    });
}

} // namespace engine
