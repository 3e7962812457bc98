/*
 * Keeps a list of would-be draws and per-frame counts in place of pixels. Each draw goes through
 * record, which moves its rectangle to world space, tests it against the open clips, counts it
 * and, if recording is on, stores it. pushClip and popClip keep the stack that this test reads.
 * beginFrame empties the list, the stack and the counts, so results must be read before the next
 * frame starts.
 */
#include "platform/render/headless/HeadlessRenderer.h"

#include "platform/engine/Label.h"
#include "platform/engine/Node.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Sprite.h"

namespace render {
namespace {

// Edges count: rectangles that only touch overlap, so a draw on the border of a clip is not
// reported as clipped out.
bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.minX() <= b.maxX() && b.minX() <= a.maxX() && a.minY() <= b.maxY() && b.minY() <= a.maxY();
}

bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() && inner.minY() >= outer.minY() &&
           inner.maxY() <= outer.maxY();
}

} // namespace

void HeadlessRenderer::beginFrame(engine::Size) {
    // clear keeps the vectors' capacity, so later frames of the same size reuse the memory.
    records_.clear();
    clips_.clear();
    stats_ = {};
}

void HeadlessRenderer::endFrame() {
    ++frames_;
}

void HeadlessRenderer::pushClip(const engine::Node&, const engine::Rect& worldRegion, bool inverted) {
    clips_.push_back({worldRegion, inverted});
    ++stats_.clips;
}

void HeadlessRenderer::popClip() {
    // An unmatched pop is ignored, since pop_back on an empty vector is undefined.
    if (!clips_.empty()) {
        clips_.pop_back();
    }
}

// Each clip is tested by itself, so a draw that touches two nested regions passes even where those
// regions do not meet each other.
bool HeadlessRenderer::visibleThroughClips(const engine::Rect& r) const {
    for (const Clip& c : clips_) {
        // An inverted clip hides only what lies wholly inside its region.
        if (c.inverted ? inside(r, c.region) : !overlaps(r, c.region)) {
            return false;
        }
    }
    return true;
}

// Returns the stored record for the caller to complete, or null when recording is off. The pointer
// holds only until the next call, because push_back may move the records.
DrawRecord* HeadlessRenderer::record(DrawKind kind, const engine::Node& node, const engine::Rect& localRect,
                                     const engine::DrawState& state) {
    const engine::Rect world = state.world.apply(localRect);
    const bool clippedOut = !visibleThroughClips(world);
    // Clipped draws are counted in both totals: ten draws with three hidden give draws 10 and
    // clippedOut 3.
    ++stats_.draws;
    if (clippedOut) {
        ++stats_.clippedOut;
    }
    if (!recording_) {
        return nullptr;
    }
    records_.push_back(
        {kind, &node, world, state.opacity, state.color, clips_.size(), clippedOut, 0, -1, {}});
    return &records_.back();
}

void HeadlessRenderer::drawSprite(const engine::Sprite& sprite, const engine::DrawState& state) {
    if (DrawRecord* r = record(DrawKind::Sprite, sprite, {{0, 0}, sprite.contentSize()}, state)) {
        r->shadow = sprite.isShadowEnabled();
    }
}

void HeadlessRenderer::drawLabel(const engine::Label& label, const engine::DrawState& state) {
    record(DrawKind::Label, label, {{0, 0}, label.contentSize()}, state);
    // Glyphs count as draws too, so a label with three glyphs adds four.
    for (const engine::PlacedGlyph& g : label.glyphs()) {
        if (DrawRecord* r = record(DrawKind::Glyph, label, g.rect, state)) {
            r->codePoint = g.codePoint;
            r->page = g.glyph->page;
            r->source = {{static_cast<double>(g.glyph->x), static_cast<double>(g.glyph->y)},
                         {static_cast<double>(g.glyph->width), static_cast<double>(g.glyph->height)}};
        }
    }
}

void HeadlessRenderer::drawAtlasLabel(const engine::LabelAtlas& label, const engine::DrawState& state) {
    record(DrawKind::AtlasLabel, label, {{0, 0}, label.contentSize()}, state);
}

void HeadlessRenderer::drawParticles(const engine::ParticleSystem& particles,
                                     const engine::DrawState& state) {
    record(DrawKind::Particles, particles, {{0, 0}, particles.contentSize()}, state);
}

void HeadlessRenderer::drawRect(const engine::Node& node, const engine::Rect& localRect,
                                const engine::DrawState& state) {
    record(DrawKind::Rect, node, localRect, state);
}

} // namespace render
