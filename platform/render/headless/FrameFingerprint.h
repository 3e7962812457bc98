#pragma once

// A digest of what a frame would put on the screen: walked like a drawing backend, it mixes
// into one 64-bit value everything the SDL backend reads to draw (each draw's world transform,
// opacity and colour; a sprite's texture, frame, rectangle, flips and shadow; a label's text,
// font, size, box, alignment, outline and shadow, or its glyphs; an atlas label's cells;
// every particle; the clips with their stencils). Two frames with the same fingerprint look
// the same, so a window need not draw the second (app::RunLoop). It allocates nothing.

#include "platform/engine/Renderer.h"

#include <cstdint>
#include <string_view>

namespace render {

class FrameFingerprint : public engine::Renderer {
public:
    // The digest of the frame drawn last (from beginFrame to endFrame).
    std::uint64_t value() const { return hash_; }

    void beginFrame(engine::Size winSize) override;
    void endFrame() override {}
    void pushClip(const engine::Node& clipper, const engine::Rect& worldRegion, bool inverted) override;
    void popClip() override;
    void drawSprite(const engine::Sprite& sprite, const engine::DrawState& state) override;
    void drawLabel(const engine::Label& label, const engine::DrawState& state) override;
    void drawAtlasLabel(const engine::LabelAtlas& label, const engine::DrawState& state) override;
    void drawParticles(const engine::ParticleSystem& particles, const engine::DrawState& state) override;
    void drawRect(const engine::Node& node, const engine::Rect& localRect,
                  const engine::DrawState& state) override;

private:
    void mixBytes(const void* bytes, std::size_t size);
    template <class T>
    void mix(const T& value) {
        mixBytes(&value, sizeof value);
    }
    void mixText(std::string_view text);
    void mixRect(const engine::Rect& rect);
    void mixSize(engine::Size size);
    void mixState(const engine::DrawState& state);
    void mixSprite(const engine::Sprite& sprite);

    std::uint64_t hash_ = 0;
};

} // namespace render
