#pragma once

// A colour layer: a node that fills its rectangle with its colour at its opacity (the dimming
// layers of overlays). It is as large as the window unless given a size.

#include "platform/engine/Node.h"

namespace ui {

class ColorLayer : public engine::Node {
public:
    static std::shared_ptr<ColorLayer> create(engine::Color3 color, double opacity);
    static std::shared_ptr<ColorLayer> create(engine::Color3 color, double opacity, engine::Size size);

    void draw(engine::Renderer& renderer, const engine::DrawState& state) const override;
};

} // namespace ui
