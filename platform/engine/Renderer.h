#pragma once

// What a drawing backend implements. drawTree walks the tree in drawing order and calls it;
// the headless backend (platform/render/headless) records, the SDL2 backend draws.

#include "platform/engine/Geometry.h"

#include <string_view>

namespace engine {

class Node;
class Sprite;
class Label;
class LabelAtlas;
class ParticleSystem;

// The state a node is drawn with: its world transform and its displayed opacity and colour.
struct DrawState {
    Affine world;
    double opacity = 255;
    Color3 color;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame(Size winSize) = 0;
    virtual void endFrame() = 0;
    // Everything drawn until the matching popClip is limited to the region (or, inverted,
    // kept out of it).
    virtual void pushClip(const Node& clipper, const Rect& worldRegion, bool inverted) = 0;
    virtual void popClip() = 0;
    virtual void drawSprite(const Sprite& sprite, const DrawState& state) = 0;
    virtual void drawLabel(const Label& label, const DrawState& state) = 0;
    virtual void drawAtlasLabel(const LabelAtlas& label, const DrawState& state) = 0;
    virtual void drawParticles(const ParticleSystem& particles, const DrawState& state) = 0;
    // A filled rectangle of the node's space (colour layers, panel backgrounds), in the
    // state's colour and opacity.
    virtual void drawRect(const Node& node, const Rect& localRect, const DrawState& state) = 0;
};

} // namespace engine
