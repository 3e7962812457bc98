#pragma once

// The headless drawing backend, the default in tests and benchmarks: it is walked like a real
// backend (engine::drawTree), draws no pixels, and records what it would have drawn, in
// order, deterministically. A bitmap-font label is recorded as the label followed by one
// glyph record per glyph it draws. After the first frames it allocates nothing.

#include "platform/engine/Renderer.h"

#include <cstddef>
#include <vector>

namespace render {

enum class DrawKind { Sprite, Label, Glyph, AtlasLabel, Particles, Rect };

struct DrawRecord {
    DrawKind kind = DrawKind::Sprite;
    const engine::Node* node = nullptr;
    // The node's content rectangle (for a Rect, the filled rectangle; for a Glyph, the glyph's)
    // in world space.
    engine::Rect worldRect;
    double opacity = 255;
    engine::Color3 color;
    // Nesting depth of clipping nodes around the draw.
    std::size_t clipDepth = 0;
    // Nothing of it lies inside the active clipping regions; a real backend would skip it.
    bool clippedOut = false;
    // A Glyph's code point and its place in the font's pages (in pixels, from the top left).
    char32_t codePoint = 0;
    int page = -1;
    engine::Rect source;
    // A sprite drawn with its shadow (the armature skins' shadow switch).
    bool shadow = false;
};

struct FrameStats {
    std::size_t draws = 0;
    std::size_t clippedOut = 0;
    std::size_t clips = 0;
};

class HeadlessRenderer : public engine::Renderer {
public:
    // Off, only the frame's counts are kept.
    void setRecording(bool on) { recording_ = on; }
    const std::vector<DrawRecord>& records() const { return records_; }
    const FrameStats& lastFrame() const { return stats_; }
    std::size_t frameCount() const { return frames_; }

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
    struct Clip {
        engine::Rect region;
        bool inverted = false;
    };
    DrawRecord* record(DrawKind kind, const engine::Node& node, const engine::Rect& localRect,
                       const engine::DrawState& state);
    bool visibleThroughClips(const engine::Rect& r) const;

    std::vector<DrawRecord> records_;
    std::vector<Clip> clips_;
    FrameStats stats_;
    std::size_t frames_ = 0;
    bool recording_ = true;
};

} // namespace render
