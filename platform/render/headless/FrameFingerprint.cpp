/*
 * Folds the calls of one frame into a 64-bit FNV-1a hash instead of drawing them. beginFrame
 * restarts the hash, each later call mixes a tag for its kind and then the values that shape its
 * look, and the result can be read once the frame is walked. The hash depends on order, so the
 * same draws in another order give another value. Everything ends in mixBytes, which sees raw
 * memory: values go in member by member, as a struct's padding bytes could differ between equal
 * frames.
 */
#include "platform/render/headless/FrameFingerprint.h"

#include "platform/engine/BitmapText.h"
#include "platform/engine/ClippingNode.h"
#include "platform/engine/Label.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Sprite.h"

namespace render {
namespace {

// FNV-1a, 64 bits.
constexpr std::uint64_t kOffsetBasis = 14695981039346656037ULL;
constexpr std::uint64_t kPrime = 1099511628211ULL;

// Tags mixed ahead of each call's values, so that a Rect and a Sprite with equal numbers still
// hash apart. Renumbering them changes every fingerprint.
enum class Step : unsigned char { Clip, Unclip, Sprite, Label, Glyph, AtlasLabel, Particles, Rect };

} // namespace

void FrameFingerprint::mixBytes(const void* bytes, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) {
        // Xor comes before the multiplication, which is what makes this the 1a variant.
        hash_ = (hash_ ^ p[i]) * kPrime;
    }
}

// The length goes first to mark where a text ends: "ab" then "c" would otherwise hash like "a"
// then "bc".
void FrameFingerprint::mixText(std::string_view text) {
    mix(text.size());
    mixBytes(text.data(), text.size());
}

void FrameFingerprint::mixSize(engine::Size size) {
    mix(size.width);
    mix(size.height);
}

void FrameFingerprint::mixRect(const engine::Rect& rect) {
    mix(rect.origin.x);
    mix(rect.origin.y);
    mixSize(rect.size);
}

void FrameFingerprint::mixState(const engine::DrawState& state) {
    const engine::Affine& w = state.world;
    // Raw bytes tell 0.0 from -0.0, so two frames that look alike may differ here; that costs one
    // needless redraw, not a stale picture.
    for (double each : {w.a, w.b, w.c, w.d, w.tx, w.ty, state.opacity}) {
        mix(each);
    }
    mix(state.color.r);
    mix(state.color.g);
    mix(state.color.b);
}

void FrameFingerprint::mixSprite(const engine::Sprite& sprite) {
    if (const engine::TexturePtr& texture = sprite.texture()) {
        mixText(texture->key);
        mix(texture->serial);
        mix(texture->placeholder);
    } else {
        // A sprite without a texture still mixes a zero length, which keeps it apart from one that
        // has a key.
        mixText({});
    }
    mixRect(sprite.textureRect());
    mixSize(sprite.contentSize());
    if (const engine::SpriteFramePtr& frame = sprite.spriteFrame()) {
        mix(frame->rotated);
        mix(frame->offset.x);
        mix(frame->offset.y);
        mixSize(frame->originalSize);
    }
    mix(sprite.isFlippedX());
    mix(sprite.isFlippedY());
    mix(sprite.isShadowEnabled());
}

void FrameFingerprint::beginFrame(engine::Size winSize) {
    hash_ = kOffsetBasis;
    mixSize(winSize);
}

void FrameFingerprint::pushClip(const engine::Node& clipper, const engine::Rect& worldRegion, bool inverted) {
    mix(Step::Clip);
    mixRect(worldRegion);
    mix(inverted);
    // The stencil gets no drawSprite call of its own, so its picture and its placement inside the
    // clipper are mixed here.
    if (const auto* clipping = dynamic_cast<const engine::ClippingNode*>(&clipper)) {
        mix(clipping->alphaThreshold());
        if (const auto* stencil = dynamic_cast<const engine::Sprite*>(clipping->stencil().get())) {
            mixSprite(*stencil);
            mix(stencil->position().x);
            mix(stencil->position().y);
            mix(stencil->scaleX());
            mix(stencil->scaleY());
            mix(stencil->rotation());
        }
    }
}

void FrameFingerprint::popClip() {
    // Without this mark a draw inside the clip and the same draw just after it would hash alike.
    mix(Step::Unclip);
}

void FrameFingerprint::drawSprite(const engine::Sprite& sprite, const engine::DrawState& state) {
    mix(Step::Sprite);
    mixState(state);
    mixSprite(sprite);
}

void FrameFingerprint::drawLabel(const engine::Label& label, const engine::DrawState& state) {
    mix(Step::Label);
    mixState(state);
    mixText(label.string());
    mixSize(label.contentSize());
    if (label.bitmapFont() != nullptr) {
        // The font and its glyphs go in by pointer, not by content, so fingerprints are comparable
        // only within one run of the program.
        mix(label.bitmapFont());
        for (const engine::PlacedGlyph& glyph : label.glyphs()) {
            mix(Step::Glyph);
            mix(glyph.glyph);
            mixRect(glyph.rect);
        }
        // The fields below shape only text rendered from a font file; SdlRenderer draws bitmap
        // glyphs without reading them.
        return;
    }
    mixText(label.font());
    mix(label.isBitmapFont());
    mix(label.fontSize());
    mixSize(label.dimensions());
    mix(label.alignment());
    mix(label.outlineWidth());
    mix(label.outlineColor().r);
    mix(label.outlineColor().g);
    mix(label.outlineColor().b);
    mix(label.shadowSize());
}

void FrameFingerprint::drawAtlasLabel(const engine::LabelAtlas& label, const engine::DrawState& state) {
    mix(Step::AtlasLabel);
    mixState(state);
    mixText(label.string());
    mixText(label.charMapFile());
    mix(label.itemWidth());
    mix(label.itemHeight());
    mix(label.startChar());
}

void FrameFingerprint::drawParticles(const engine::ParticleSystem& particles,
                                     const engine::DrawState& state) {
    mix(Step::Particles);
    mixState(state);
    // The position type decides whether the node's transform applies to the particles.
    mix(particles.positionType());
    for (const engine::Particle& p : particles.particles()) {
        // Age and life are both needed, as the drawn opacity fades with their ratio.
        for (double each : {p.position.x, p.position.y, p.size, p.age, p.life}) {
            mix(each);
        }
    }
}

void FrameFingerprint::drawRect(const engine::Node&, const engine::Rect& localRect,
                                const engine::DrawState& state) {
    mix(Step::Rect);
    mixState(state);
    mixRect(localRect);
}

} // namespace render
