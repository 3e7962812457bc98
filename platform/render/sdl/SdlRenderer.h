#pragma once

// The SDL2 drawing backend: draws the tree into an SDL_Renderer (a window's, or a software
// renderer over a surface for offscreen frames). Design units map onto the target's pixels
// (y up becomes y down); every draw is a pair of triangles with the full world transform,
// so rotation, scale, flips and trimmed or rotated atlas frames come out right. Colour and
// opacity modulate the image. Images that did not load draw as placeholder boxes (a
// translucent magenta fill with a dark outline and cross). Bitmap-font labels draw each
// glyph's rectangle from its page. Clipping uses the target's clip rectangle: the bounding
// rectangle of the clipping region in window space, intersected with the clips around it.
// A sprite stencil's shape and an inverted clip also draw the subtree into a layer of the
// target's size, masked by the stencil image's own alpha (above the alpha threshold; the
// threshold 1 takes the stencil's whole rectangle) or its outside. Masks are made once per
// stencil frame and kept; layers nest and are kept from frame to frame. A stencil without
// an image or a mask clips to its rectangle.

#include "platform/engine/Renderer.h"
#include "platform/render/sdl/StencilMasks.h"
#include "platform/render/sdl/TtfFonts.h"

#include <SDL.h>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace render {

class SdlRenderer : public engine::Renderer {
public:
    // The renderer is the caller's and must outlive this object.
    SdlRenderer(SDL_Renderer* target, TtfFonts& fonts);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // The colour the frame starts from.
    void setClearColor(SDL_Color c) { clear_ = c; }

    void beginFrame(engine::Size winSize) override;
    void endFrame() override;
    void pushClip(const engine::Node& clipper, const engine::Rect& worldRegion, bool inverted) override;
    void popClip() override;
    void drawSprite(const engine::Sprite& sprite, const engine::DrawState& state) override;
    void drawLabel(const engine::Label& label, const engine::DrawState& state) override;
    void drawAtlasLabel(const engine::LabelAtlas& label, const engine::DrawState& state) override;
    void drawParticles(const engine::ParticleSystem& particles, const engine::DrawState& state) override;
    void drawRect(const engine::Node& node, const engine::Rect& localRect,
                  const engine::DrawState& state) override;

private:
    struct Image {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        // Every pixel fully opaque: drawn unfaded it is copied, not blended.
        bool opaque = false;
    };
    struct TextImage {
        Image image;
        std::uint64_t lastFrame = 0;
    };

    // nullptr texture: the image did not load.
    const Image* image(const std::string& fullPath, std::uint64_t serial);
    const Image* text(std::string_view line, TTF_Font* font);
    SDL_FPoint toPixels(engine::Vec2 design) const;
    // A rectangle of the node's space, textured with `source` (in pixels of the image) or
    // filled when there is no image; `quarterTurn` reads the source turned a quarter turn.
    void quad(const engine::Affine& world, const engine::Rect& local, const Image* img, SDL_FRect source,
              SDL_Color color, bool flipX, bool flipY, bool quarterTurn);
    void placeholder(const engine::Affine& world, const engine::Rect& local, double opacity);
    void drawBitmapLabel(const engine::Label& label, const engine::DrawState& state);
    // Where a sprite's image goes in its space, and the part of the image it shows.
    struct SpriteQuad {
        engine::Rect local;
        SDL_FRect source;
        bool rotated;
    };
    static SpriteQuad spriteQuad(const engine::Sprite& sprite);

    struct Clip {
        // Pixels of the target that draws may reach.
        SDL_Rect rect;
        // The pixels the layer holds and the mask covers.
        SDL_Rect area;
        // The layer the subtree draws into; -1: the clip rectangle alone cuts.
        int layer = -1;
        // The layer keeps what lay below the shape, to be put back where it hides, and the
        // subtree draws into the target.
        bool keepsBelow = false;
        const engine::Node* clipper = nullptr;
        engine::Rect region;
        bool inverted = false;
    };
    void applyClip();
    SDL_Rect pixelBounds(const engine::Rect& region) const;
    // A target texture of the target's size in the slot, made on first use; nullptr when it
    // cannot be.
    SDL_Texture* pooled(SDL_Texture*& slot);
    void releaseLayers();
    // Where draws go now: the innermost open layer, or the target itself (nullptr).
    SDL_Texture* currentTarget() const;
    void copyArea(SDL_Texture* from, SDL_BlendMode mode, const SDL_Rect& area);
    void fillArea(SDL_Color c, const SDL_Rect& area);
    // Whether the renderer blends layers premultiplied (decided once).
    bool premultipliedLayers();
    // The depth of the new layer with `area` prepared, made the target unless it only keeps
    // what lies below; -1 when there is none.
    int openLayer(const SDL_Rect& area, bool keepsBelow);
    // Draws the clip's shape (or, `inverted`, its outside) from its cached mask into the mask
    // layer and gives that layer; nullptr when there is no mask.
    SDL_Texture* drawMask(const Clip& clip, bool inverted);
    // Masks the clip's layer and lays it over the target below it.
    void composeLayer(const Clip& clip);

    SDL_Renderer* target_;
    TtfFonts& fonts_;
    SDL_Color clear_{0, 0, 0, 255};
    engine::Size winSize_;
    int pixelsW_ = 0;
    int pixelsH_ = 0;
    std::vector<Clip> clips_;
    std::vector<SDL_Texture*> layers_;
    SDL_Texture* maskLayer_ = nullptr;
    int layerW_ = 0;
    int layerH_ = 0;
    bool layerFailureReported_ = false;
    bool layerBlendChosen_ = false;
    // Layers start transparent and are laid over with premultiplied blending where the
    // renderer has custom blend modes. Elsewhere (the software renderer) they start as a copy
    // of what lies below and replace it through the mask; there an inverted clip's layer only
    // keeps what lay below its shape.
    bool premultiplied_ = false;
    std::vector<Uint32> screenCopy_;
    StencilMasks masks_;
    std::map<std::pair<std::string, std::uint64_t>, Image> images_;
    std::map<std::pair<std::string, TTF_Font*>, TextImage> texts_;
    std::uint64_t frame_ = 0;
};

// The colour and opacity of a draw as SDL wants them.
SDL_Color modulation(const engine::DrawState& state);

} // namespace render
