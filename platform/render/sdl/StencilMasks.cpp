/*
 * Turns the alpha of image frames into on/off masks and keeps them as textures for one renderer. A
 * request is looked up by its full key first; on a miss the image is loaded, cut and thresholded
 * in memory, then uploaded and stored. Failures are stored as null too, so a bad image is neither
 * read nor logged again under the same key. The textures stay owned by the cache, and callers must
 * not destroy them.
 */
#include "platform/render/sdl/StencilMasks.h"

#include "platform/host/core/Log.h"

#include <SDL_image.h>

namespace render {

// The caller owns the returned surface and keeps ownership of image, which is only read.
SDL_Surface* thresholdedMask(SDL_Surface* image, SDL_Rect frame, double threshold, bool inverted) {
    if (image == nullptr || frame.w <= 0 || frame.h <= 0 || frame.x < 0 || frame.y < 0 ||
        frame.x + frame.w > image->w || frame.y + frame.h > image->h) {
        return nullptr;
    }
    // Converting first gives every source format the same layout, with alpha in the top 8 bits of
    // a 32-bit pixel.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* mask =
        argb != nullptr ? SDL_CreateRGBSurfaceWithFormat(0, frame.w, frame.h, 32, SDL_PIXELFORMAT_ARGB8888)
                        : nullptr;
    if (mask != nullptr) {
        const double cutoff = threshold * 255;
        for (int y = 0; y < frame.h; ++y) {
            // Pitch is in bytes and may include padding, so rows are stepped through a byte
            // pointer and only then read as pixels.
            const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                               (frame.y + y) * argb->pitch) +
                               frame.x;
            auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(mask->pixels) + y * mask->pitch);
            for (int x = 0; x < frame.w; ++x) {
                // The comparison is strict. A threshold of 0.5 gives a cutoff of 127.5, so alpha
                // 128 shows and 127 does not; at threshold 1 even alpha 255 does not show.
                const bool shows = static_cast<double>(from[x] >> 24) > cutoff;
                to[x] = shows != inverted ? 0xFFFFFFFFu : 0;
            }
        }
    }
    SDL_FreeSurface(argb);
    return mask;
}

StencilMasks::~StencilMasks() {
    for (auto& [key, texture] : masks_) {
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
    }
}

// Takes over the mask surface and frees it whether or not the upload works; a null mask passes
// through as a null texture.
SDL_Texture* StencilMasks::texture(SDL_Surface* mask) {
    SDL_Texture* t = mask != nullptr ? SDL_CreateTextureFromSurface(target_, mask) : nullptr;
    SDL_FreeSurface(mask);
    if (t != nullptr) {
        // Drawn as it is: the mask replaces what lies below it.
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    }
    return t;
}

SDL_Texture* StencilMasks::frame(const std::string& path, std::uint64_t serial, SDL_Rect frame,
                                 double threshold, bool inverted) {
    // Thresholds are compared exactly, so the same frame at 0.5 and 0.51 makes two textures.
    const Key key{path, serial, frame.x, frame.y, frame.w, frame.h, threshold, inverted};
    if (auto it = masks_.find(key); it != masks_.end()) {
        return it->second;
    }
    SDL_Surface* image = IMG_Load(path.c_str());
    SDL_Texture* mask = texture(thresholdedMask(image, frame, threshold, inverted));
    SDL_FreeSurface(image);
    if (mask == nullptr) {
        host::logLine("stencil mask not made, the clip is its rectangle: " + path);
    }
    return masks_.emplace(key, mask).first->second;
}

SDL_Texture* StencilMasks::rectangle(bool inverted) {
    // Only inverted varies in this key, so this method adds at most two textures, whatever sizes
    // they are stretched to.
    const Key key{std::string(), 0, 0, 0, 1, 1, 0, inverted};
    if (auto it = masks_.find(key); it != masks_.end()) {
        return it->second;
    }
    SDL_Surface* texel = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (texel != nullptr) {
        *static_cast<Uint32*>(texel->pixels) = inverted ? 0 : 0xFFFFFFFFu;
    }
    return masks_.emplace(key, texture(texel)).first->second;
}

} // namespace render
