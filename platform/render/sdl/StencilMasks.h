#pragma once

// Thresholded alpha masks of clipping stencils, made once per image frame and kept. A mask
// texel is opaque white where the clip shows and transparent black where it does not, so a
// mask drawn without blending into a cleared layer leaves the clip's coverage in its colour
// and alpha alike.

#include <SDL.h>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

namespace render {

// The mask of `frame` (pixels of `image`): shows where the alpha is above threshold x 255
// or, inverted, where it is not. nullptr when the frame does not lie in the image or the
// surface cannot be made.
SDL_Surface* thresholdedMask(SDL_Surface* image, SDL_Rect frame, double threshold, bool inverted);

class StencilMasks {
public:
    // The renderer is the caller's and must outlive this object.
    explicit StencilMasks(SDL_Renderer* target) : target_(target) {}
    ~StencilMasks();
    StencilMasks(const StencilMasks&) = delete;
    StencilMasks& operator=(const StencilMasks&) = delete;

    // The mask of a frame of the image file (`serial` tells reloaded images apart), made on
    // first use; nullptr (logged once) when the image cannot be read.
    SDL_Texture* frame(const std::string& path, std::uint64_t serial, SDL_Rect frame, double threshold,
                       bool inverted);
    // One texel that shows (or, inverted, does not): the mask of a whole rectangle.
    SDL_Texture* rectangle(bool inverted);

private:
    using Key = std::tuple<std::string, std::uint64_t, int, int, int, int, double, bool>;
    SDL_Texture* texture(SDL_Surface* mask);

    SDL_Renderer* target_;
    std::map<Key, SDL_Texture*> masks_;
};

} // namespace render
