/*
 * Draws a frame with SDL's 2D renderer. Sprites, glyphs, text lines, particles and rectangles all
 * end in quad, which maps local corners through the world transform to pixels, cuts them to the
 * output and submits triangles. Clips form a stack: a plain rectangle uses SDL's clip rectangle,
 * while a shaped or inverted clip opens an offscreen layer that popClip masks and merges into the
 * target below. Textures are cached, images until destruction and text lines while they stay in
 * use. beginFrame must come first, as it sets the pixel size that the layers and coordinates
 * depend on.
 */
#include "platform/render/sdl/SdlRenderer.h"

#include "platform/engine/ClippingNode.h"
#include "platform/engine/Label.h"
#include "platform/engine/Node.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Sprite.h"
#include "platform/host/core/Log.h"
#include "platform/host/files/FileUtils.h"

#include <SDL_image.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace render {
namespace {

// Corners run top left, top right, bottom right, bottom left. The comparison is exact, so the
// slightest tilt takes the turned path in quad, as does a turn by 90 degrees, where the first edge
// stands vertical.
bool isUpright(const SDL_Vertex (&v)[4]) {
    return v[0].position.y == v[1].position.y && v[2].position.y == v[3].position.y &&
           v[0].position.x == v[3].position.x && v[1].position.x == v[2].position.x;
}

// The borders count as inside: a full-screen quad with corners at exactly 0 and width needs no
// cut.
bool insideOutput(const SDL_Vertex (&v)[4], float width, float height) {
    return std::ranges::all_of(v, [&](const SDL_Vertex& corner) {
        return corner.position.x >= 0 && corner.position.y >= 0 && corner.position.x <= width &&
               corner.position.y <= height;
    });
}

// An upright quad (top left, top right, bottom right, bottom left) cut to the output's
// rectangle, its texture coordinates moved with it. The software renderer fills a quad's whole
// rectangle, so the hub's world disc (many times the screen) would cost a screen's worth of
// memory per frame; cut, it costs what shows.
// The cut falls on whole texels, as the software renderer samples a texel's extent whole.
void cutToOutput(SDL_Vertex (&v)[4], float width, float height, float textureWidth, float textureHeight) {
    const float x0 = v[0].position.x;
    const float x1 = v[1].position.x;
    const float y0 = v[0].position.y;
    const float y1 = v[3].position.y;
    // Mirrored or empty quads stay as they are, because the steps and fractions below need x1
    // above x0 and y1 above y0.
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    // A copy, because the loop at the end overwrites v while it still interpolates from the
    // original coordinates.
    const SDL_FPoint uv[4] = {v[0].tex_coord, v[1].tex_coord, v[2].tex_coord, v[3].tex_coord};
    // Both axes are added because a frame stored turned in its atlas runs along v when the quad
    // runs across. For an unturned frame the second term is 0.
    const float texelsAcross =
        std::abs(uv[1].x - uv[0].x) * textureWidth + std::abs(uv[1].y - uv[0].y) * textureHeight;
    const float texelsDown =
        std::abs(uv[3].x - uv[0].x) * textureWidth + std::abs(uv[3].y - uv[0].y) * textureHeight;
    // With less than one texel there is no texel border to cut on.
    if (texelsAcross < 1 || texelsDown < 1) {
        return;
    }
    // Output pixels covered by one texel: a quad from x -10 to 90 showing 25 texels has a step of
    // 4.
    const float stepX = (x1 - x0) / texelsAcross;
    const float stepY = (y1 - y0) / texelsDown;
    const auto snap = [](float edge, float origin, float step, bool up) {
        const float texels = (edge - origin) / step;
        return origin + (up ? std::ceil(texels) : std::floor(texels)) * step;
    };
    // The near edges round down and the far edges up, so the cut never removes a visible texel.
    // With x0 -10 and step 4, the screen edge 0 lies 2.5 texels in, which floors to 2 and puts
    // left at -2; a width of 60 lies 17.5 in and puts right at 62.
    const float left = snap(std::clamp(x0, 0.0F, width), x0, stepX, false);
    const float right = snap(std::clamp(x1, 0.0F, width), x0, stepX, true);
    const float top = snap(std::clamp(y0, 0.0F, height), y0, stepY, false);
    const float bottom = snap(std::clamp(y1, 0.0F, height), y0, stepY, true);
    // Interpolates along the top and bottom edges and then between them. For x = -2 in the example
    // s is 8 / 100 = 0.08, which is 2 of the 25 texels.
    const auto at = [&](float x, float y) {
        const float s = (x - x0) / (x1 - x0);
        const float t = (y - y0) / (y1 - y0);
        const float topU = uv[0].x + (uv[1].x - uv[0].x) * s;
        const float topV = uv[0].y + (uv[1].y - uv[0].y) * s;
        const float bottomU = uv[3].x + (uv[2].x - uv[3].x) * s;
        const float bottomV = uv[3].y + (uv[2].y - uv[3].y) * s;
        return SDL_FPoint{topU + (bottomU - topU) * t, topV + (bottomV - topV) * t};
    };
    const SDL_FPoint corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    for (int i = 0; i < 4; ++i) {
        v[i].position = corners[i];
        v[i].tex_coord = at(corners[i].x, corners[i].y);
    }
}

// A turned quad cut to the output's rectangle: a convex polygon of at most eight corners, each
// cut corner's texture coordinates taken along its edge (exact, as a turned quad maps its
// texture linearly). SDL's software renderer crashes on a turned triangle
// reaching far past its target, as the hub's turned world disc does under a page.
struct CutPolygon {
    // Cutting a convex polygon along one straight side adds at most one corner, so four corners
    // and four sides cannot exceed eight.
    std::array<SDL_Vertex, 8> corners{};
    int count = 0;
};

// Sutherland-Hodgman clipping: the polygon is cut by one side of the output after another, each
// pass working on what the last one kept. A quad wholly outside ends with no corners, which the
// caller must expect.
CutPolygon cutTurnedToOutput(const SDL_Vertex (&v)[4], float width, float height) {
    CutPolygon polygon;
    std::ranges::copy(v, polygon.corners.begin());
    polygon.count = 4;
    struct Side {
        bool acrossX; // the side bounds x (else y)
        float bound;
        // The sign that makes depths positive towards the inside: 1 for the sides at 0, -1 for
        // those at width and height.
        float inward;
    };
    const Side sides[4] = {{true, 0, 1}, {true, width, -1}, {false, 0, 1}, {false, height, -1}};
    for (const Side& side : sides) {
        // Signed distance from the side, positive inside. With width 800 a corner at x 850 gives
        // -1 * (850 - 800) = -50.
        const auto depth = [&side](const SDL_Vertex& corner) {
            return side.inward * ((side.acrossX ? corner.position.x : corner.position.y) - side.bound);
        };
        CutPolygon kept;
        for (int i = 0; i < polygon.count; ++i) {
            const SDL_Vertex& from = polygon.corners[static_cast<std::size_t>(i)];
            // The modulo joins the last corner to the first. With no corners left the loop does
            // not run, so it never divides by zero.
            const SDL_Vertex& to = polygon.corners[static_cast<std::size_t>((i + 1) % polygon.count)];
            const float fromDepth = depth(from);
            const float toDepth = depth(to);
            if (fromDepth >= 0) {
                kept.corners[static_cast<std::size_t>(kept.count++)] = from;
            }
            // The edge crosses the side, so the crossing point becomes a corner whichever way the
            // edge runs.
            if ((fromDepth >= 0) != (toDepth >= 0)) {
                // The depths lie on different sides of zero, so the divisor is not 0. From 30
                // inside to 10 outside t is 30 / 40 = 0.75 of the way.
                const float t = fromDepth / (fromDepth - toDepth);
                // The copy carries the colour over; quad gives its corners one colour, so that
                // needs no blending.
                SDL_Vertex cut = from;
                cut.position = {from.position.x + (to.position.x - from.position.x) * t,
                                from.position.y + (to.position.y - from.position.y) * t};
                cut.tex_coord = {from.tex_coord.x + (to.tex_coord.x - from.tex_coord.x) * t,
                                 from.tex_coord.y + (to.tex_coord.y - from.tex_coord.y) * t};
                kept.corners[static_cast<std::size_t>(kept.count++)] = cut;
            }
        }
        polygon = kept;
    }
    return polygon;
}

// Rounds and clamps to 0 to 255: 127.5 becomes 128 and 300 becomes 255. The clamp comes before the
// cast, which would otherwise wrap.
Uint8 byte(double v) {
    // NaN falls to 0 with the first test.
    return static_cast<Uint8>(std::lround(v >= 0 ? std::min(v, 255.0) : 0.0));
}

// Rectangles that do not meet give all zeros, so callers can test w and h alone.
SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{0, 0, 0, 0};
    if (SDL_IntersectRect(&a, &b, &out) == SDL_FALSE) {
        return {0, 0, 0, 0};
    }
    return out;
}

// Null both for a node that is no ClippingNode and for a stencil that is no sprite; such clips
// fall back to their rectangle.
const engine::Sprite* spriteStencil(const engine::Node& clipper) {
    const auto* node = dynamic_cast<const engine::ClippingNode*>(&clipper);
    return node != nullptr ? dynamic_cast<const engine::Sprite*>(node->stencil().get()) : nullptr;
}

// Layers hold colours multiplied by their alpha (drawn over transparent black).
SDL_BlendMode premultipliedOver() {
    // The result is source + below * (1 - source alpha). The source is not multiplied by its alpha
    // again, as drawing into the layer already did that; ordinary blending would darken soft
    // edges.
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// What lies below, times the source's alpha.
SDL_BlendMode keepByMaskAlpha() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD);
}

// Whether every pixel of the picture is fully opaque. Blending such a picture gives the
// pixels a copy gives, and the software renderer's blended stretch costs several times its
// copy (the hub's full-screen sky is one).
bool everyPixelOpaque(SDL_Surface& surface) {
    const SDL_PixelFormat& format = *surface.format;
    // Pixels of the key colour are see-through whatever their alpha says.
    if (SDL_HasColorKey(&surface) == SDL_TRUE) {
        return false;
    }
    const SDL_Palette* palette = format.palette;
    // With neither a palette nor alpha bits, no pixel can be transparent.
    if (palette == nullptr && format.Amask == 0) {
        return true;
    }
    // The scan reads 8-bit palette indices or 4-byte pixels. For other formats, or a failed lock,
    // the answer is false, which costs speed but not correctness, as the picture is then blended.
    if ((palette != nullptr && format.BitsPerPixel != 8) ||
        (palette == nullptr && format.BytesPerPixel != 4) || SDL_LockSurface(&surface) != 0) {
        return false;
    }
    bool opaque = true;
    for (int y = 0; y < surface.h && opaque; ++y) {
        // Rows are pitch bytes apart, which may be more than the width needs.
        const auto* row =
            static_cast<const Uint8*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch;
        for (int x = 0; x < surface.w && opaque; ++x) {
            if (palette != nullptr) {
                const Uint8 index = row[x];
                // An index past the palette's end counts as not opaque and is not looked up.
                opaque = index < palette->ncolors && palette->colors[index].a == SDL_ALPHA_OPAQUE;
            } else {
                Uint32 pixel = 0;
                // memcpy reads the pixel without relying on alignment or on the buffer's type.
                std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof pixel);
                opaque = (pixel & format.Amask) == format.Amask;
            }
        }
    }
    SDL_UnlockSurface(&surface);
    return opaque;
}

} // namespace

SDL_Color modulation(const engine::DrawState& state) {
    return {state.color.r, state.color.g, state.color.b, byte(state.opacity)};
}

SdlRenderer::SdlRenderer(SDL_Renderer* target, TtfFonts& fonts)
    : target_(target), fonts_(fonts), masks_(target) {}

// The textures belong to target_, so that SDL renderer must outlive this object.
SdlRenderer::~SdlRenderer() {
    releaseLayers();
    for (auto& [key, img] : images_) {
        if (img.texture != nullptr) {
            SDL_DestroyTexture(img.texture);
        }
    }
    for (auto& [key, t] : texts_) {
        SDL_DestroyTexture(t.image.texture);
    }
}

void SdlRenderer::beginFrame(engine::Size winSize) {
    ++frame_;
    winSize_ = winSize;
    SDL_GetRendererOutputSize(target_, &pixelsW_, &pixelsH_);
    // Layers have the size of the output, so a resized window drops them and they are made again
    // on demand.
    if (pixelsW_ != layerW_ || pixelsH_ != layerH_) {
        releaseLayers();
        layerW_ = pixelsW_;
        layerH_ = pixelsH_;
    }
    clips_.clear();
    SDL_SetRenderTarget(target_, nullptr);
    SDL_RenderSetClipRect(target_, nullptr);
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(target_, clear_.r, clear_.g, clear_.b, clear_.a);
    SDL_RenderClear(target_);
}

void SdlRenderer::endFrame() {
    SDL_RenderSetClipRect(target_, nullptr);
    // Text images not drawn in this frame or the one before are dropped.
    std::erase_if(texts_, [this](auto& entry) {
        // A line last drawn in frame 10 survives the end of frame 11 (10 + 1 < 11 is false) and is
        // destroyed at the end of frame 12.
        if (entry.second.lastFrame + 1 < frame_) {
            SDL_DestroyTexture(entry.second.image.texture);
            return true;
        }
        return false;
    });
}

// World y grows upwards from the bottom and pixel y downwards from the top. With a 480x320 world
// on 960x640 pixels, (100, 50) becomes (200, 640 - 100) = (200, 540). A zero world size falls back
// to scale 1 to avoid dividing by it.
SDL_FPoint SdlRenderer::toPixels(engine::Vec2 p) const {
    const double sx = winSize_.width > 0 ? pixelsW_ / winSize_.width : 1;
    const double sy = winSize_.height > 0 ? pixelsH_ / winSize_.height : 1;
    return {static_cast<float>(p.x * sx), static_cast<float>(pixelsH_ - p.y * sy)};
}

// Run after each change of the clip stack or the render target, since SDL's clip state changes
// with the target.
void SdlRenderer::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(target_, nullptr);
    } else {
        SDL_RenderSetClipRect(target_, &clips_.back().rect);
    }
}

// Rounds outwards so that partly covered pixels stay in: 10.2 to 20.7 becomes 10 to 21, a width of
// 11. The min and max allow for the flipped y axis.
SDL_Rect SdlRenderer::pixelBounds(const engine::Rect& region) const {
    const SDL_FPoint a = toPixels({region.minX(), region.maxY()});
    const SDL_FPoint b = toPixels({region.maxX(), region.minY()});
    const int x0 = static_cast<int>(std::floor(std::min(a.x, b.x)));
    const int y0 = static_cast<int>(std::floor(std::min(a.y, b.y)));
    const int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x)));
    const int y1 = static_cast<int>(std::ceil(std::max(a.y, b.y)));
    return {x0, y0, x1 - x0, y1 - y0};
}

void SdlRenderer::pushClip(const engine::Node& clipper, const engine::Rect& region, bool inverted) {
    // A nested clip starts from the rectangle around it and so can only narrow it.
    const SDL_Rect outer = clips_.empty() ? SDL_Rect{0, 0, pixelsW_, pixelsH_} : clips_.back().rect;
    const SDL_Rect shape = intersect(outer, pixelBounds(region));
    // Drawing under an inverted clip may reach the whole outer rectangle, so that becomes its clip
    // rectangle; the shape is only the part to hide.
    Clip clip{inverted ? outer : shape, shape, -1, false, &clipper, region, inverted};
    // A rectangle is the clip rectangle alone; a shape, or the outside of a region, needs a layer.
    if ((inverted || spriteStencil(clipper) != nullptr) && shape.w > 0 && shape.h > 0) {
        // An inverted clip works in one of two ways. With premultiplied layers the children draw
        // into a layer over the whole outer area and the shape is masked out of it. Otherwise they
        // draw straight onto the target, and the layer holds a copy of what lay under the shape,
        // to be put back afterwards.
        clip.keepsBelow = inverted && !premultipliedLayers();
        if (inverted && !clip.keepsBelow) {
            clip.area = outer;
        }
        clip.layer = openLayer(clip.area, clip.keepsBelow);
    }
    // Pushed only after openLayer, which reads the stack to find its depth and the target below.
    clips_.push_back(clip);
    applyClip();
}

void SdlRenderer::popClip() {
    if (clips_.empty()) {
        return;
    }
    const Clip clip = clips_.back();
    // Popped before the merge, so that currentTarget and applyClip in composeLayer already answer
    // for the surrounding clip.
    clips_.pop_back();
    if (clip.layer >= 0) {
        composeLayer(clip);
    }
    applyClip();
}

// Fills the caller's slot on first use and reuses it afterwards. A failure leaves the slot null,
// so the next call tries again, but the log gets one line.
SDL_Texture* SdlRenderer::pooled(SDL_Texture*& slot) {
    if (slot == nullptr) {
        slot = SDL_CreateTexture(target_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, pixelsW_,
                                 pixelsH_);
        if (slot == nullptr && !layerFailureReported_) {
            layerFailureReported_ = true;
            host::logLine(std::string("clipping layers not made, shapes clip to their rectangles: ") +
                          SDL_GetError());
        }
    }
    return slot;
}

void SdlRenderer::releaseLayers() {
    for (SDL_Texture* t : layers_) {
        if (t != nullptr) {
            SDL_DestroyTexture(t);
        }
    }
    layers_.clear();
    if (maskLayer_ != nullptr) {
        SDL_DestroyTexture(maskLayer_);
        maskLayer_ = nullptr;
    }
}

SDL_Texture* SdlRenderer::currentTarget() const {
    for (auto it = clips_.rbegin(); it != clips_.rend(); ++it) {
        // A layer that keeps what lay below is only a saved copy and takes no drawing, so the
        // search goes on outwards. Null stands for the screen.
        if (it->layer >= 0 && !it->keepsBelow) {
            return layers_[static_cast<std::size_t>(it->layer)];
        }
    }
    return nullptr;
}

void SdlRenderer::copyArea(SDL_Texture* from, SDL_BlendMode mode, const SDL_Rect& area) {
    SDL_SetTextureBlendMode(from, mode);
    // The same rectangle serves as source and destination because layers share the output's pixel
    // grid.
    SDL_RenderCopy(target_, from, &area, &area);
}

void SdlRenderer::fillArea(SDL_Color c, const SDL_Rect& area) {
    // Without blending the fill replaces alpha too, which a transparent clear needs. Blending is
    // restored afterwards because untextured quads and lines use the renderer's own mode.
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(target_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(target_, &area);
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
}

// Tries the custom blend mode on a 1x1 texture once and remembers the answer. SDL's software
// renderer refuses such modes, which selects the copying path in openLayer and composeLayer.
bool SdlRenderer::premultipliedLayers() {
    if (!layerBlendChosen_) {
        layerBlendChosen_ = true;
        SDL_Texture* probe =
            SDL_CreateTexture(target_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1, 1);
        premultiplied_ = probe != nullptr && SDL_SetTextureBlendMode(probe, premultipliedOver()) == 0;
        if (probe != nullptr) {
            SDL_DestroyTexture(probe);
        }
    }
    return premultiplied_;
}

int SdlRenderer::openLayer(const SDL_Rect& area, bool keepsBelow) {
    // Counts the open clips that own a layer. An outer layer takes slot 0 and one nested in it
    // slot 1, while siblings reuse a slot in turn.
    const auto depth = static_cast<std::size_t>(
        std::count_if(clips_.begin(), clips_.end(), [](const Clip& c) { return c.layer >= 0; }));
    if (layers_.size() <= depth) {
        layers_.resize(depth + 1, nullptr);
    }
    SDL_Texture* layer = pooled(layers_[depth]);
    if (layer == nullptr) {
        return -1;
    }
    SDL_Texture* below = currentTarget();
    if (!premultipliedLayers() && below == nullptr) {
        // The screen is no texture: its pixels come to the layer through memory.
        screenCopy_.resize(static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h));
        // Rows are four bytes a pixel: an area 100 wide has 400 bytes a row. If either copy fails
        // there is no layer, and the clip falls back to its rectangle.
        if (SDL_RenderReadPixels(target_, &area, SDL_PIXELFORMAT_ARGB8888, screenCopy_.data(), area.w * 4) !=
                0 ||
            SDL_UpdateTexture(layer, &area, screenCopy_.data(), area.w * 4) != 0) {
            return -1;
        }
    }
    if (SDL_SetRenderTarget(target_, layer) != 0) {
        SDL_SetRenderTarget(target_, below);
        return -1;
    }
    // A premultiplied layer starts transparent. The other kind starts as a copy of what lies
    // below, so the children blend with the real background.
    if (premultipliedLayers()) {
        fillArea({0, 0, 0, 0}, area);
    } else if (below != nullptr) {
        copyArea(below, SDL_BLENDMODE_NONE, area);
    }
    // The copy is complete, so drawing goes on where it was.
    if (keepsBelow) {
        SDL_SetRenderTarget(target_, below);
    }
    return static_cast<int>(depth);
}

// Draws the clip's shape into the shared mask: white with full alpha where the layer shows, zeros
// elsewhere. Returns null when no mask can be made, possibly with the mask still the render
// target; composeLayer sets the target back either way.
SDL_Texture* SdlRenderer::drawMask(const Clip& clip, bool inverted) {
    SDL_Texture* mask = pooled(maskLayer_);
    if (mask == nullptr || SDL_SetRenderTarget(target_, mask) != 0) {
        return nullptr;
    }
    // Outside the shape's rectangle a clip hides, an inverted one shows.
    const Uint8 outside = inverted ? 255 : 0;
    // The four channels are equal because one path multiplies by the mask's alpha and the other by
    // its colours.
    fillArea({outside, outside, outside, outside}, clip.area);
    SDL_RenderSetClipRect(target_, &clip.area);
    const Image rectangle{masks_.rectangle(inverted), 1, 1};
    if (rectangle.texture == nullptr) {
        return nullptr;
    }
    const SDL_Color white{255, 255, 255, 255};
    const SDL_FRect texel{0, 0, 1, 1};
    const engine::Sprite* sprite = spriteStencil(*clip.clipper);
    if (sprite == nullptr) {
        // The region is already in world space, hence the identity transform.
        quad(engine::Affine{}, clip.region, &rectangle, texel, white, false, false, false);
        return mask;
    }
    // Only the stencil image's own alpha counts, not the stencil's opacity or colour.
    const auto& clipper = static_cast<const engine::ClippingNode&>(*clip.clipper);
    // The stencil's transform leads to the clipper's space and the clipper's on to the world.
    const engine::Affine world = clipper.nodeToWorldTransform() * sprite->nodeToParentTransform();
    const engine::TexturePtr& texture = sprite->texture();
    const Image* img = texture && !texture->placeholder ? image(texture->key, texture->serial) : nullptr;
    // Without a picture to test, the stencil's whole rectangle is the shape.
    if (img == nullptr || img->texture == nullptr) {
        quad(world, {{0, 0}, sprite->contentSize()}, &rectangle, texel, white, false, false, false);
        return mask;
    }
    const SpriteQuad q = spriteQuad(*sprite);
    // The cut-out is requested in whole pixels, as stored in the atlas, so a turned frame has its
    // width and height swapped here.
    const SDL_Rect frame{static_cast<int>(std::lround(q.source.x)), static_cast<int>(std::lround(q.source.y)),
                         static_cast<int>(std::lround(q.source.w)),
                         static_cast<int>(std::lround(q.source.h))};
    // The threshold 1 tests no alpha: the stencil's whole rectangle counts.
    const double threshold = clipper.alphaThreshold();
    const Image shape{threshold < 1 ? masks_.frame(texture->key, texture->serial, frame, threshold, inverted)
                                    : nullptr,
                      frame.w, frame.h};
    if (shape.texture != nullptr) {
        // The mask picture holds this frame alone, so its source starts at 0, 0 and not at the
        // frame's place in the atlas.
        quad(world, q.local, &shape, {0, 0, static_cast<float>(frame.w), static_cast<float>(frame.h)}, white,
             sprite->isFlippedX(), sprite->isFlippedY(), q.rotated);
    } else {
        quad(world, q.local, &rectangle, texel, white, false, false, false);
    }
    return mask;
}

void SdlRenderer::composeLayer(const Clip& clip) {
    SDL_Texture* layer = layers_[static_cast<std::size_t>(clip.layer)];
    // A layer that kept what lay below goes back where the shape hides. Without a mask the
    // shape is its rectangle.
    SDL_Texture* mask = drawMask(clip, clip.inverted && !clip.keepsBelow);
    // premultiplied_ can be read directly, as openLayer ran the probe before this layer existed.
    // The layer itself is scaled by the mask: where the mask is 0, colour and alpha both become 0.
    if (mask != nullptr && premultiplied_) {
        SDL_SetRenderTarget(target_, layer);
        copyArea(mask, keepByMaskAlpha(), clip.area);
    } else if (mask != nullptr) {
        // The mask takes the layer's colours where it shows and stays transparent elsewhere.
        copyArea(layer, SDL_BLENDMODE_MOD, clip.area);
    }
    // drawMask moved the render target, so the surrounding one is set again before the result is
    // copied.
    SDL_SetRenderTarget(target_, currentTarget());
    applyClip();
    if (premultiplied_) {
        copyArea(layer, premultipliedOver(), clip.area);
    } else {
        // With a mask the transparent pixels leave the target untouched. Without one the layer
        // replaces the area outright, since it began as a copy of what was there.
        copyArea(mask != nullptr ? mask : layer, mask != nullptr ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE,
                 clip.area);
    }
}

// The serial is part of the key, so the same path with a new serial is loaded afresh. The result
// is never null: a failed load is cached with a null texture, which keeps it from being decoded
// and logged every frame, and callers must test texture.
const SdlRenderer::Image* SdlRenderer::image(const std::string& fullPath, std::uint64_t serial) {
    const auto key = std::make_pair(fullPath, serial);
    if (auto it = images_.find(key); it != images_.end()) {
        return &it->second;
    }
    Image img;
    if (SDL_Surface* loaded = fullPath.empty() ? nullptr : IMG_Load(fullPath.c_str())) {
        img.texture = SDL_CreateTextureFromSurface(target_, loaded);
        // Read from the surface before it is freed, as the texture's pixels are not readable
        // afterwards.
        img.opaque = everyPixelOpaque(*loaded);
        SDL_FreeSurface(loaded);
    }
    if (img.texture == nullptr) {
        if (!fullPath.empty()) {
            host::logLine("image not decodable: " + fullPath);
        }
    } else {
        SDL_QueryTexture(img.texture, nullptr, nullptr, &img.width, &img.height);
        SDL_SetTextureBlendMode(img.texture, SDL_BLENDMODE_BLEND);
    }
    return &images_.emplace(key, img).first->second;
}

// One cached picture per line and font, rendered in white so that the vertex colour can tint it.
// Returns null on failure without caching that, so the next draw tries again.
const SdlRenderer::Image* SdlRenderer::text(std::string_view line, TTF_Font* font) {
    const auto key = std::make_pair(std::string(line), font);
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastFrame = frame_;
        return &it->second.image;
    }
    // The key's own string is used because a string_view need not end in the zero that SDL_ttf
    // expects.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, key.first.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) {
        return nullptr;
    }
    TextImage t;
    t.image.texture = SDL_CreateTextureFromSurface(target_, surface);
    t.image.width = surface->w;
    t.image.height = surface->h;
    t.lastFrame = frame_;
    SDL_FreeSurface(surface);
    if (t.image.texture == nullptr) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(t.image.texture, SDL_BLENDMODE_BLEND);
    return &texts_.emplace(key, t).first->second.image;
}

void SdlRenderer::quad(const engine::Affine& world, const engine::Rect& local, const Image* img,
                       SDL_FRect source, SDL_Color color, bool flipX, bool flipY, bool quarterTurn) {
    // Listed from the top left as seen: local y grows upwards, so maxY is the top edge.
    const engine::Vec2 corners[4] = {{local.minX(), local.maxY()},
                                     {local.maxX(), local.maxY()},
                                     {local.maxX(), local.minY()},
                                     {local.minX(), local.minY()}};
    float u0 = 0;
    float v0 = 0;
    float u1 = 1;
    float v1 = 1;
    // Pixels become fractions of the texture: a source at x 32, 64 wide, in a picture 128 wide
    // runs from 0.25 to 0.75. Without an image the range 0 to 1 stays.
    if (img != nullptr && img->width > 0 && img->height > 0) {
        u0 = source.x / static_cast<float>(img->width);
        v0 = source.y / static_cast<float>(img->height);
        u1 = (source.x + source.w) / static_cast<float>(img->width);
        v1 = (source.y + source.h) / static_cast<float>(img->height);
    }
    if (flipX) {
        std::swap(u0, u1);
    }
    if (flipY) {
        std::swap(v0, v1);
    }
    // Top left, top right, bottom right, bottom left of the image as shown.
    SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    if (quarterTurn) {
        // Stored turned clockwise in the atlas: the shown top left is the region's top right.
        uv[0] = {u1, v0};
        uv[1] = {u1, v1};
        uv[2] = {u0, v1};
        uv[3] = {u0, v0};
    }
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = toPixels(world.apply(corners[i]));
        v[i].color = color;
        v[i].tex_coord = uv[i];
    }
    // An opaque picture drawn at full opacity can be copied instead of blended. The mode is set on
    // each draw because it stays with the texture, and the draw before may have been faded.
    if (img != nullptr && img->opaque) {
        SDL_SetTextureBlendMode(img->texture,
                                color.a == SDL_ALPHA_OPAQUE ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    SDL_Texture* texture = img != nullptr ? img->texture : nullptr;
    // Two triangles for a quad; a fan from the first corner for a cut polygon.
    static const int fan[18] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 5, 6, 0, 6, 7};
    int width = 0;
    int height = 0;
    // If the size is not known the quad goes out uncut.
    if (SDL_GetRendererOutputSize(target_, &width, &height) != 0 ||
        insideOutput(v, static_cast<float>(width), static_cast<float>(height))) {
        SDL_RenderGeometry(target_, texture, v, 4, fan, 6);
    } else if (isUpright(v)) {
        // Texel steps need the picture's size, so plain coloured quads are submitted whole.
        if (img != nullptr && img->width > 0 && img->height > 0) {
            cutToOutput(v, static_cast<float>(width), static_cast<float>(height),
                        static_cast<float>(img->width), static_cast<float>(img->height));
        }
        SDL_RenderGeometry(target_, texture, v, 4, fan, 6);
    } else {
        const CutPolygon shown = cutTurnedToOutput(v, static_cast<float>(width), static_cast<float>(height));
        // Fewer than three corners enclose no area, so nothing shows.
        if (shown.count >= 3) {
            // A polygon of n corners makes n - 2 triangles: six corners use 4 * 3 = 12 entries of
            // the fan, and eight use all 18.
            SDL_RenderGeometry(target_, texture, shown.corners.data(), shown.count, fan,
                               (shown.count - 2) * 3);
        }
    }
}

// A magenta area at half opacity with a dark crossed outline, shown in place of a picture or font
// that could not be had.
void SdlRenderer::placeholder(const engine::Affine& world, const engine::Rect& local, double opacity) {
    quad(world, local, nullptr, {}, SDL_Color{255, 0, 255, byte(opacity * 0.5)}, false, false, false);
    const engine::Vec2 c[4] = {{local.minX(), local.minY()},
                               {local.maxX(), local.minY()},
                               {local.maxX(), local.maxY()},
                               {local.minX(), local.maxY()}};
    SDL_FPoint p[4];
    for (int i = 0; i < 4; ++i) {
        p[i] = toPixels(world.apply(c[i]));
    }
    const SDL_FPoint outline[7] = {p[0], p[1], p[2], p[3], p[0], p[2], p[3]};
    SDL_SetRenderDrawColor(target_, 64, 0, 64, byte(opacity));
    // The first six points trace the four sides and one diagonal; the next call adds the other
    // diagonal.
    SDL_RenderDrawLinesF(target_, outline, 6);
    SDL_RenderDrawLineF(target_, p[1].x, p[1].y, p[3].x, p[3].y);
}

SdlRenderer::SpriteQuad SdlRenderer::spriteQuad(const engine::Sprite& sprite) {
    const engine::Rect rect = sprite.textureRect();
    SpriteQuad q{{{0, 0}, sprite.contentSize()}, {}, false};
    // With an original size of 100x80, a trimmed rectangle of 60x40 and an offset of (5, -3), the
    // image starts at (20 + 5, 20 - 3) = (25, 17). Without a frame the picture fills the content
    // size.
    if (const engine::SpriteFramePtr& frame = sprite.spriteFrame()) {
        q.rotated = frame->rotated;
        // A trimmed frame shows its image inside its untrimmed size, off centre by its offset.
        q.local = {{(frame->originalSize.width - rect.size.width) / 2 + frame->offset.x,
                    (frame->originalSize.height - rect.size.height) / 2 + frame->offset.y},
                   rect.size};
    }
    // A turned frame lies on its side in the atlas: shown as 60x40, it is read as 40 wide and 60
    // high.
    q.source = {static_cast<float>(rect.origin.x), static_cast<float>(rect.origin.y),
                static_cast<float>(q.rotated ? rect.size.height : rect.size.width),
                static_cast<float>(q.rotated ? rect.size.width : rect.size.height)};
    return q;
}

void SdlRenderer::drawSprite(const engine::Sprite& sprite, const engine::DrawState& state) {
    const engine::TexturePtr& texture = sprite.texture();
    const Image* img = texture && !texture->placeholder ? image(texture->key, texture->serial) : nullptr;
    if (img == nullptr || img->texture == nullptr) {
        placeholder(state.world, {{0, 0}, sprite.contentSize()}, state.opacity);
        return;
    }
    const SpriteQuad q = spriteQuad(sprite);
    if (sprite.isShadowEnabled()) {
        // A dark copy down and to the right, under the image.
        constexpr double kShadowOffset = 6;
        const engine::Rect shadow{{q.local.origin.x + kShadowOffset, q.local.origin.y - kShadowOffset},
                                  q.local.size};
        // The offset is in the sprite's own space, so the shadow scales and turns with it; black
        // vertex colour leaves only the picture's alpha.
        quad(state.world, shadow, img, q.source, SDL_Color{0, 0, 0, byte(state.opacity / 2)},
             sprite.isFlippedX(), sprite.isFlippedY(), q.rotated);
    }
    quad(state.world, q.local, img, q.source, modulation(state), sprite.isFlippedX(), sprite.isFlippedY(),
         q.rotated);
}

void SdlRenderer::drawBitmapLabel(const engine::Label& label, const engine::DrawState& state) {
    const engine::BitmapFont& font = *label.bitmapFont();
    for (const engine::PlacedGlyph& g : label.glyphs()) {
        const engine::TexturePtr& page = font.pages[static_cast<std::size_t>(g.glyph->page)];
        const Image* img = image(page->key, page->serial);
        // One missing page replaces the rest of the label with a single placeholder instead of one
        // per glyph.
        if (img->texture == nullptr) {
            placeholder(state.world, {{0, 0}, label.contentSize()}, state.opacity);
            return;
        }
        const SDL_FRect source{static_cast<float>(g.glyph->x), static_cast<float>(g.glyph->y),
                               static_cast<float>(g.glyph->width), static_cast<float>(g.glyph->height)};
        quad(state.world, g.rect, img, source, modulation(state), false, false, false);
    }
}

void SdlRenderer::drawLabel(const engine::Label& label, const engine::DrawState& state) {
    if (label.bitmapFont() != nullptr) {
        drawBitmapLabel(label, state);
        return;
    }
    const double scale = winSize_.height > 0 ? pixelsH_ / winSize_.height : 1;
    // Text is rendered at its size in output pixels, so quad shows it unscaled; measures divided
    // by scale below return to label units.
    const int px = pixelSize(label.fontSize(), scale);
    const std::string fontName = label.isBitmapFont() ? std::string() : label.font();
    TTF_Font* font = fonts_.font(fontName, px);
    if (font == nullptr) {
        placeholder(state.world, {{0, 0}, label.contentSize()}, state.opacity);
        return;
    }
    const engine::Size box = label.contentSize();
    const double wrap = label.dimensions().width * scale;
    const double lineHeight = TTF_FontLineSkip(font) / scale;
    // An outline that rounds to 0 pixels is raised to 1 so that it does not vanish.
    const int outlinePx =
        label.hasOutline() ? std::max(1, static_cast<int>(std::lround(label.outlineWidth() * scale))) : 0;
    TTF_Font* outlineFont = outlinePx > 0 ? fonts_.font(fontName, px, outlinePx) : nullptr;
    const std::vector<std::string_view> lines = fonts_.lines(font, label.string(), wrap);
    // Lines are laid from the top of the box downwards, and y grows upwards, so top shrinks with
    // each line.
    double top = box.height;
    for (std::string_view line : lines) {
        const Image* img = line.empty() ? nullptr : text(line, font);
        if (img != nullptr) {
            const double w = img->width / scale;
            const double h = img->height / scale;
            double x = 0;
            // In a box 200 wide a line of 120 starts at 40 when centred and at 80 when aligned
            // right; otherwise it starts at 0.
            if (label.alignment() == engine::TextAlignment::Center) {
                x = (box.width - w) / 2;
            } else if (label.alignment() == engine::TextAlignment::Right) {
                x = box.width - w;
            }
            const engine::Rect where{{x, top - h}, {w, h}};
            const SDL_FRect all{0, 0, static_cast<float>(img->width), static_cast<float>(img->height)};
            if (label.shadowSize() > 0) {
                const engine::Rect shadow{{x + label.shadowSize(), top - h - label.shadowSize()}, {w, h}};
                quad(state.world, shadow, img, all, SDL_Color{0, 0, 0, byte(state.opacity / 2)}, false, false,
                     false);
            }
            // The outlined picture is larger by the outline on each side, so it is moved out by o
            // to stay centred. It is drawn after the shadow and before the fill, which covers its
            // middle.
            if (const Image* ring = outlineFont ? text(line, outlineFont) : nullptr) {
                const double o = outlinePx / scale;
                const engine::Rect around{{x - o, top - h - o}, {ring->width / scale, ring->height / scale}};
                const SDL_FRect ringAll{0, 0, static_cast<float>(ring->width),
                                        static_cast<float>(ring->height)};
                const engine::Color3 oc = label.outlineColor();
                quad(state.world, around, ring, ringAll, SDL_Color{oc.r, oc.g, oc.b, byte(state.opacity)},
                     false, false, false);
            }
            quad(state.world, where, img, all, modulation(state), false, false, false);
        }
        // Empty lines draw nothing but still take up their height.
        top -= lineHeight;
    }
}

void SdlRenderer::drawAtlasLabel(const engine::LabelAtlas& label, const engine::DrawState& state) {
    const std::string full = host::fileUtils().fullPathForFilename(label.charMapFile());
    const Image* img = full.empty() ? nullptr : image(full, 0);
    const double w = label.itemWidth();
    const double h = label.itemHeight();
    if (img == nullptr || img->texture == nullptr || w <= 0 || h <= 0) {
        placeholder(state.world, {{0, 0}, label.contentSize()}, state.opacity);
        return;
    }
    // Only whole cells count: a picture 100 wide with cells of 30 has 3 columns.
    const int columns = static_cast<int>(img->width / w);
    const int rows = static_cast<int>(img->height / h);
    const std::string& chars = label.string();
    for (std::size_t i = 0; i < chars.size(); ++i) {
        // Each byte is one cell, counted from the start character; others draw nothing.
        const int cell = static_cast<unsigned char>(chars[i]) - static_cast<unsigned char>(label.startChar());
        if (cell < 0 || columns <= 0 || cell >= columns * rows) {
            continue;
        }
        // Cells run row by row from the top left: with 4 columns, cell 7 is column 3 of row 1.
        const SDL_FRect source{static_cast<float>((cell % columns) * w),
                               static_cast<float>((cell / columns) * h), static_cast<float>(w),
                               static_cast<float>(h)};
        // Placed by the byte's index, so a character without a cell leaves a gap one cell wide.
        quad(state.world, {{static_cast<double>(i) * w, 0}, {w, h}}, img, source, modulation(state), false,
             false, false);
    }
}

void SdlRenderer::drawParticles(const engine::ParticleSystem& particles, const engine::DrawState& state) {
    const bool free = particles.positionType() == engine::ParticlePositionType::Free;
    // Free particles hold world positions, so the node's transform must not move them a second
    // time.
    const engine::Affine world = free ? engine::Affine{} : state.world;
    for (const engine::Particle& p : particles.particles()) {
        // Opacity falls evenly over the life: at age 1 of 4 the factor is 0.75, so 255 becomes
        // 191. A life of 0 would divide by zero and is drawn fully transparent instead.
        const double fade = p.life > 0 ? std::max(0.0, 1 - p.age / p.life) : 0;
        const double half = p.size / 2;
        quad(world, {{p.position.x - half, p.position.y - half}, {p.size, p.size}}, nullptr, {},
             SDL_Color{state.color.r, state.color.g, state.color.b, byte(state.opacity * fade)}, false, false,
             false);
    }
}

void SdlRenderer::drawRect(const engine::Node&, const engine::Rect& localRect,
                           const engine::DrawState& state) {
    quad(state.world, localRect, nullptr, {}, modulation(state), false, false, false);
}

} // namespace render
