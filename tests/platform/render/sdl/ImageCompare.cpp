/*
 * Measures how far one image file is from another. compareImages brings both to the same pixel
 * layout and counts the pixels that differ; compareWithReference calls it after an optional update
 * of the reference, then keeps a copy of a frame that does not match.
 */
#include "ImageCompare.h"

#include <SDL_image.h>
#include <cstdlib>
#include <filesystem>

namespace test {

ImageDifference compareImages(const std::string& a, const std::string& b) {
    ImageDifference d;
    SDL_Surface* loadedA = IMG_Load(a.c_str());
    SDL_Surface* loadedB = IMG_Load(b.c_str());
    // Four bytes a pixel in both surfaces is what the byte loop below relies on; a failed load
    // stays null.
    SDL_Surface* x = loadedA ? SDL_ConvertSurfaceFormat(loadedA, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_Surface* y = loadedB ? SDL_ConvertSurfaceFormat(loadedB, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    d.loaded = x != nullptr && y != nullptr;
    d.sameSize = d.loaded && x->w == y->w && x->h == y->h;
    // An empty image keeps the default share of 1, and the division below never meets zero.
    if (d.sameSize && x->w > 0 && x->h > 0) {
        long different = 0;
        for (int row = 0; row < x->h; ++row) {
            // Rows may be padded, so they are stepped by pitch rather than by width * 4.
            const auto* px = static_cast<const Uint8*>(x->pixels) + row * x->pitch;
            const auto* py = static_cast<const Uint8*>(y->pixels) + row * y->pitch;
            for (int at = 0; at < x->w * 4; at += 4) {
                for (int c = 0; c < 4; ++c) {
                    // The bytes widen to int first: 10 against 40 gives -30, and 30 exceeds the
                    // tolerance of 24. One such channel settles the pixel, so it counts once.
                    if (std::abs(px[at + c] - py[at + c]) > kChannelTolerance) {
                        ++different;
                        break;
                    }
                }
            }
        }
        d.share = static_cast<double>(different) / (static_cast<double>(x->w) * x->h);
    }
    SDL_FreeSurface(x);
    SDL_FreeSurface(y);
    SDL_FreeSurface(loadedA);
    SDL_FreeSurface(loadedB);
    return d;
}

ImageDifference compareWithReference(const std::string& shot, const std::string& reference,
                                     const std::string& keptPrefix, std::string& kept) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (std::getenv("IC_UPDATE_REFERENCE") != nullptr) {
        fs::copy_file(shot, reference, fs::copy_options::overwrite_existing, ec);
    }
    const ImageDifference d = compareImages(shot, reference);
    kept.clear();
    if (!d.matches()) {
        const fs::path keptAt =
            fs::temp_directory_path() / (keptPrefix + fs::path(reference).filename().string());
        if (fs::copy_file(shot, keptAt, fs::copy_options::overwrite_existing, ec)) {
            kept = keptAt.string();
        }
    }
    return d;
}

} // namespace test
