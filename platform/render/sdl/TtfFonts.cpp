/*
 * Opens fonts on demand, measures text with them and breaks it into lines. A request goes from
 * name to file, then to a cache keyed by file, pixel size and outline, and falls back to the
 * default font when the file does not open. Fonts stay open, and owned by the cache, until the
 * TtfFonts object is destroyed. The measurer builds on the same calls and turns to fixed metrics
 * when no font can be had.
 */
#include "platform/render/sdl/TtfFonts.h"

#include "platform/host/core/Log.h"
#include "platform/host/files/FileUtils.h"

#include <algorithm>
#include <cmath>

namespace render {
// Rounds, then clamps to 1..4096: 24 at scale 1.5 gives 36, 0.3 at scale 1 rounds to 0 and gives
// 1, and 5000 gives 4096. The range is tested on the double because converting an oversized value
// to int is undefined.
int pixelSize(double fontSize, double scale) {
    const double px = std::round(fontSize * scale);
    return px >= 1 && px < 4096 ? static_cast<int>(px) : (px >= 4096 ? 4096 : 1);
}

// SDL_ttf counts its users: every instance takes one reference and gives it back, so one
// instance going away never shuts the library down under another.
TtfFonts::TtfFonts() {
    if (TTF_Init() != 0) {
        host::logLine(std::string("SDL_ttf: ") + TTF_GetError());
        return;
    }
    ready_ = true;
}

TtfFonts::~TtfFonts() {
    // Fonts must be closed before TTF_Quit, as they use the library's state. Null entries stand
    // for files that did not open.
    for (auto& [key, f] : open_) {
        if (f != nullptr) {
            TTF_CloseFont(f);
        }
    }
    if (ready_) {
        TTF_Quit();
    }
}

std::string TtfFonts::fileFor(std::string_view name) const {
    if (!name.empty()) {
        std::string full = host::fileUtils().fullPathForFilename(name);
        if (!full.empty()) {
            return full;
        }
    }
    return kDefaultFontFile;
}

// The returned font belongs to the cache, so callers must not close it.
TTF_Font* TtfFonts::font(std::string_view name, int pixelSizeWanted, int outline) {
    if (!ready_) {
        return nullptr;
    }
    const std::string file = fileFor(name);
    // The outline is part of the key because it is set on the font object itself: one shared font
    // would change plain text along with outlined text.
    const auto key = std::make_tuple(file, pixelSizeWanted, outline);
    if (auto it = open_.find(key); it != open_.end()) {
        // A font file that did not open stands for the default font from then on.
        return it->second != nullptr || file == kDefaultFontFile ? it->second
                                                                 : font("", pixelSizeWanted, outline);
    }
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSizeWanted);
    if (f == nullptr && file != kDefaultFontFile) {
        host::logLine("font not readable: " + file);
        open_[key] = nullptr;
        // The recursion ends after one step, since an empty name resolves to the default file,
        // which never takes this branch.
        return font("", pixelSizeWanted, outline);
    }
    if (f == nullptr) {
        host::logLine(std::string("default font not found: ") + kDefaultFontFile);
    } else if (outline > 0) {
        TTF_SetFontOutline(f, outline);
    }
    open_[key] = f;
    return f;
}

int TtfFonts::width(TTF_Font* f, std::string_view utf8) const {
    if (f == nullptr || utf8.empty()) {
        return 0;
    }
    int w = 0;
    int h = 0;
    // SDL_ttf needs a terminated string, which a view into a longer text does not provide.
    const std::string text(utf8);
    return TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0 ? w : 0;
}

std::vector<std::string_view> TtfFonts::lines(TTF_Font* f, std::string_view utf8, double wrapWidth) const {
    return engine::wrapLines(
        utf8, wrapWidth, [this, f](std::string_view piece) { return static_cast<double>(width(f, piece)); });
}

engine::Size TtfTextMeasurer::measure(std::string_view utf8, std::string_view fontName, double fontSize,
                                      double wrapWidth) const {
    TTF_Font* f = fonts_.font(fontName, pixelSize(fontSize, 1));
    if (f == nullptr) {
        return engine::FixedTextMetrics().measure(utf8, fontName, fontSize, wrapWidth);
    }
    const std::vector<std::string_view> lines = fonts_.lines(f, utf8, wrapWidth);
    int widest = 0;
    for (std::string_view line : lines) {
        widest = std::max(widest, fonts_.width(f, line));
    }
    // Height counts whole line advances: three lines in a font with a line skip of 30 are 90 high,
    // whatever glyphs they hold.
    return {static_cast<double>(widest), static_cast<double>(lines.size()) * TTF_FontLineSkip(f)};
}

} // namespace render
