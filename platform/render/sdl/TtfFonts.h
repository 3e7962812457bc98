#pragma once

// TrueType fonts through SDL2_ttf, and the line layout that both measuring and drawing use
// (so a label is drawn exactly as it was measured). A font name that resolves to a file
// through the file utilities is that file; any other name (a system font of the phones,
// "微软雅黑", or none) is the default CJK font, the build's IC_FONT_FILE (WenQuanYi Micro
// Hei from Debian's fonts-wqy-microhei unless set otherwise). Fonts are opened once per
// file, pixel size and outline width.

#include "platform/engine/TextMetrics.h"

#include <SDL_ttf.h>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace render {

class TtfFonts {
public:
    static constexpr const char* kDefaultFontFile = IC_FONT_FILE; // set by the build

    TtfFonts();
    ~TtfFonts();
    TtfFonts(const TtfFonts&) = delete;
    TtfFonts& operator=(const TtfFonts&) = delete;

    // False when SDL2_ttf or the default font is missing (then nothing can be measured).
    bool ready() const { return ready_; }
    // nullptr when neither the named nor the default font opens. Sizes are whole pixels (>= 1).
    TTF_Font* font(std::string_view name, int pixelSize, int outline = 0);
    // The width in pixels of the text in that font.
    int width(TTF_Font* font, std::string_view utf8) const;
    // The lines the text takes: broken at "\n", and before the character that would pass the
    // wrap width (a line holds at least one character) when the width is above 0.
    std::vector<std::string_view> lines(TTF_Font* font, std::string_view utf8, double wrapWidth) const;

private:
    std::string fileFor(std::string_view name) const;

    bool ready_ = false;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> open_;
};

// Real glyph metrics: a label's size as the SDL2 backend draws it (design units = pixels
// at scale 1).
class TtfTextMeasurer : public engine::TextMeasurer {
public:
    explicit TtfTextMeasurer(TtfFonts& fonts) : fonts_(fonts) {}
    engine::Size measure(std::string_view utf8, std::string_view font, double fontSize,
                         double wrapWidth) const override;

private:
    TtfFonts& fonts_;
};

// Whole pixels for a font size in design units at a pixel scale; at least 1.
int pixelSize(double fontSize, double scale);

} // namespace render
