// Makes a bitmap font (a text ".fnt" descriptor and its PNG glyph pages) from a TrueType font
// for the characters of UTF-8 text files:
//   bitmap_font_gen <font.ttf> <pixel size> <outline px> <out.fnt> <characters.txt>...
// Glyphs are white (tinted by the label's colour when drawn), over a black outline when the
// outline is above 0. Pages are <out>_<n>.png beside the descriptor, named relative to it.

#include "platform/engine/TextMetrics.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Width and height of each square page in pixels. The descriptor repeats it as scaleW and scaleH,
// so the packing and the written numbers have to share this constant.
constexpr int kPageSize = 512;
// Space left around each glyph, so that filtering never reaches a neighbour.
constexpr int kPadding = 1;

// One character on its way through run(): rendering fills the image, ink, origin and advance,
// pack() fills the page and place, and the descriptor is written from both. The struct is copied
// freely and does not free its image; run() does that at the end.
struct Glyph {
    char32_t codePoint = 0;
    SDL_Surface* image = nullptr; // nullptr for a glyph without ink (a space)
    SDL_Rect ink{0, 0, 0, 0};     // inside the rendered line-high image
    int originX = 0;              // the pen's x inside the rendered image
    int advance = 0;
    int page = 0;
    int x = 0;
    int y = 0;
};

int fail(const std::string& message) {
    std::fprintf(stderr, "bitmap_font_gen: %s\n", message.c_str());
    return 1;
}

// The set drops duplicates and yields the characters in ascending order, which fixes the order of
// packing and of the char lines. On an unreadable file the result is empty and `error` is set, so
// the caller has to test `error`.
std::set<char32_t> readCharacters(const std::vector<std::string>& files, std::string& error) {
    // A space is included even when no text file holds one.
    std::set<char32_t> chars{U' '};
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            error = "characters not readable: " + file;
            return {};
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const std::string text = bytes.str();
        for (std::string_view rest = text; !rest.empty();) {
            const engine::Utf8Sequence seq = engine::utf8Decode(rest);
            // Line breaks, tabs and other control characters below U+0020 are skipped, as are DEL,
            // the replacement character and the byte order mark, so text files can be passed as
            // they are.
            if (seq.codePoint >= 0x20 && seq.codePoint != 0x7F && seq.codePoint != 0xFFFD &&
                seq.codePoint != 0xFEFF) {
                chars.insert(seq.codePoint);
            }
            // The loop relies on the decoded length being at least 1, also for malformed bytes; a
            // length of 0 would never end.
            rest.remove_prefix(seq.length);
        }
    }
    return chars;
}

// The smallest rectangle holding every pixel with some alpha; empty when there is none.
SDL_Rect inkBounds(SDL_Surface* s) {
    // The bounds start inside out, so the first inked pixel sets all four. If none is found x1
    // stays -1, which is the test for an empty image. Ink in columns 3 to 7 gives a width of 7 - 3
    // + 1 = 5.
    int x0 = s->w;
    int y0 = s->h;
    int x1 = -1;
    int y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        // The pitch is in bytes and may be larger than the width times four, so the row is found
        // by bytes before the cast to pixels.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            // Alpha is the top byte in ARGB8888 alone, so the surface must have been converted to
            // that format first.
            if ((row[x] >> 24) != 0) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    return x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The glyph as drawn: white, over its outline when there is one; the pen at `originX`, the
// line's top at the image's top.
// `minX` is the glyph's left bearing: SDL_ttf moves a glyph that starts left of the pen right.
SDL_Surface* renderGlyph(TTF_Font* fill, TTF_Font* ring, int outline, char32_t c, int minX, int& originX) {
    SDL_Surface* white = TTF_RenderGlyph32_Blended(fill, c, SDL_Color{255, 255, 255, 255});
    if (white == nullptr || ring == nullptr) {
        // With a left bearing of -3 the image is shifted 3 to the right, so the pen stands at x =
        // 3 inside it. A bearing of 0 or more leaves the pen at 0.
        originX = std::max(0, -minX);
        return white;
    }
    SDL_Surface* black = TTF_RenderGlyph32_Blended(ring, c, SDL_Color{0, 0, 0, 255});
    if (black == nullptr) {
        originX = std::max(0, -minX);
        return white;
    }
    // The outlined image is larger by `outline` pixels on every side, so the white glyph goes in
    // by that much to sit in the middle of its ring.
    SDL_Rect at{outline, outline, white->w, white->h};
    // Blending lets the black show through the soft edges of the white glyph; a plain copy would
    // cut holes in the outline there.
    SDL_SetSurfaceBlendMode(white, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(white, nullptr, black, &at);
    SDL_FreeSurface(white);
    // A bearing of -3 with an outline of 2 puts the pen at x = 5. The white surface is already
    // freed, and the caller owns the one returned.
    originX = std::max(0, -minX) + outline;
    return black;
}

// Shelf packing, page after page.
void pack(std::vector<Glyph>& glyphs, int& pages) {
    // Glyphs are placed left to right in the order given, and a row is as high as its tallest
    // glyph so far. With a padding of 1, a glyph 30 wide at x = 1 puts the next at x = 32. Earlier
    // rows and pages are never returned to.
    int x = kPadding;
    int y = kPadding;
    int shelf = 0;
    // There is at least one page, even when no glyph has ink.
    pages = 1;
    for (Glyph& g : glyphs) {
        if (g.image == nullptr) {
            continue;
        }
        // The padding on the right must fit too: at x = 480 a glyph 31 wide ends exactly at 512
        // and stays, while one 32 wide starts a new row.
        if (x + g.ink.w + kPadding > kPageSize) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        // Tested after the row break, since that break moves y down. A tall glyph in the middle of
        // a row can also trigger it, and then starts the new page at its top left.
        if (y + g.ink.h + kPadding > kPageSize) {
            ++pages;
            x = kPadding;
            y = kPadding;
            shelf = 0;
        }
        g.page = pages - 1;
        g.x = x;
        g.y = y;
        x += g.ink.w + kPadding;
        shelf = std::max(shelf, g.ink.h);
    }
}

int run(int argc, char** argv) {
    if (argc < 6) {
        return fail(
            "usage: bitmap_font_gen <font.ttf> <pixel size> <outline px> <out.fnt> <characters.txt>...");
    }
    const std::string fontFile = argv[1];
    const int size = std::atoi(argv[2]);
    const int outline = std::atoi(argv[3]);
    const std::filesystem::path out = argv[4];
    if (size < 4 || size > 256 || outline < 0 || outline > 16) {
        return fail("pixel size 4..256 and outline 0..16 expected");
    }
    std::string error;
    const std::set<char32_t> chars = readCharacters({argv + 5, argv + argc}, error);
    if (!error.empty()) {
        return fail(error);
    }
    if (TTF_Init() != 0) {
        return fail(std::string("SDL_ttf: ") + TTF_GetError());
    }
    TTF_Font* fill = TTF_OpenFont(fontFile.c_str(), size);
    // The outline is a setting of the font object, so a second one is opened for the ring. Setting
    // it on `fill` would change the white glyphs and the metrics read from it as well.
    TTF_Font* ring = outline > 0 ? TTF_OpenFont(fontFile.c_str(), size) : nullptr;
    if (fill == nullptr || (outline > 0 && ring == nullptr)) {
        return fail("font not readable: " + fontFile);
    }
    if (ring != nullptr) {
        TTF_SetFontOutline(ring, outline);
    }

    std::vector<Glyph> glyphs;
    for (char32_t c : chars) {
        if (TTF_GlyphIsProvided32(fill, c) == 0) {
            std::fprintf(stderr, "bitmap_font_gen: %s has no glyph U+%04X, left out\n", fontFile.c_str(),
                         static_cast<unsigned>(c));
            continue;
        }
        Glyph g;
        g.codePoint = c;
        int minX = 0;
        int maxX = 0;
        int minY = 0;
        int maxY = 0;
        // The advance comes from the font without an outline, so the outline does not widen the
        // spacing of the text.
        TTF_GlyphMetrics32(fill, c, &minX, &maxX, &minY, &maxY, &g.advance);
        SDL_Surface* rendered = renderGlyph(fill, ring, outline, c, minX, g.originX);
        if (rendered != nullptr) {
            SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(rendered);
            g.ink = argb != nullptr ? inkBounds(argb) : SDL_Rect{0, 0, 0, 0};
            // A glyph without ink keeps no image but is still added to the list, because its
            // advance is needed; this is how a space gets its width.
            if (g.ink.w > 0) {
                g.image = argb;
            } else {
                SDL_FreeSurface(argb);
            }
        }
        glyphs.push_back(g);
    }
    int pages = 0;
    pack(glyphs, pages);

    const std::string stem = out.stem().string();
    std::vector<SDL_Surface*> sheets;
    for (int p = 0; p < pages; ++p) {
        SDL_Surface* sheet =
            SDL_CreateRGBSurfaceWithFormat(0, kPageSize, kPageSize, 32, SDL_PIXELFORMAT_ARGB8888);
        if (sheet == nullptr) {
            return fail(std::string("page not made: ") + SDL_GetError());
        }
        SDL_FillRect(sheet, nullptr, 0);
        sheets.push_back(sheet);
    }
    for (Glyph& g : glyphs) {
        if (g.image != nullptr) {
            SDL_Rect to{g.x, g.y, g.ink.w, g.ink.h};
            // The pixels are copied with their alpha as they are. Blending onto the transparent
            // page would multiply the colour by the alpha and darken the soft edges.
            SDL_SetSurfaceBlendMode(g.image, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(g.image, &g.ink, sheets[static_cast<std::size_t>(g.page)], &to);
        }
    }

    std::ostringstream fnt;
    // The outline adds to the line above and below: a line skip of 28 with an outline of 2 gives
    // 32. The base moves down by the upper outline only.
    const int lineHeight = TTF_FontLineSkip(fill) + 2 * outline;
    fnt << "info face=\"" << (TTF_FontFaceFamilyName(fill) != nullptr ? TTF_FontFaceFamilyName(fill) : "")
        << "\" size=" << size
        << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=" << outline << ","
        << outline << "," << outline << "," << outline << " spacing=" << kPadding << "," << kPadding << "\n";
    fnt << "common lineHeight=" << lineHeight << " base=" << TTF_FontAscent(fill) + outline
        << " scaleW=" << kPageSize << " scaleH=" << kPageSize << " pages=" << pages << " packed=0\n";
    for (int p = 0; p < pages; ++p) {
        // The descriptor holds the bare file name while the image is saved in the descriptor's
        // folder, so for fonts/a.fnt the line says a_0.png and the file is fonts/a_0.png.
        const std::string page = stem + "_" + std::to_string(p) + ".png";
        fnt << "page id=" << p << " file=\"" << page << "\"\n";
        if (IMG_SavePNG(sheets[static_cast<std::size_t>(p)], (out.parent_path() / page).string().c_str()) !=
            0) {
            return fail("page not written: " + page + ": " + IMG_GetError());
        }
    }
    fnt << "chars count=" << glyphs.size() << "\n";
    for (const Glyph& g : glyphs) {
        const bool ink = g.image != nullptr;
        // The x offset runs from the pen to the first inked column: ink at 0 with the pen at 5
        // gives -5. The y offset is the ink's top as it stands, since the image starts at the top
        // of the line.
        fnt << "char id=" << static_cast<unsigned>(g.codePoint) << " x=" << (ink ? g.x : 0)
            << " y=" << (ink ? g.y : 0) << " width=" << g.ink.w << " height=" << g.ink.h
            << " xoffset=" << (ink ? g.ink.x - g.originX : 0) << " yoffset=" << (ink ? g.ink.y : 0)
            << " xadvance=" << g.advance << " page=" << g.page << " chnl=15\n";
    }
    // Written after the pages, so a page that fails to save ends the run before the descriptor is
    // touched.
    std::ofstream file(out, std::ios::binary);
    file << fnt.str();
    if (!file) {
        return fail("descriptor not written: " + out.string());
    }
    for (Glyph& g : glyphs) {
        // Glyphs without ink hold nullptr here, which SDL_FreeSurface ignores.
        SDL_FreeSurface(g.image);
    }
    for (SDL_Surface* s : sheets) {
        SDL_FreeSurface(s);
    }
    TTF_CloseFont(fill);
    if (ring != nullptr) {
        TTF_CloseFont(ring);
    }
    TTF_Quit();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return run(argc, argv);
}
