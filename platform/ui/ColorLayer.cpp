/*
 * Creates nodes with a given colour, opacity and size, and draws each as one rectangle from its
 * own origin.
 */
#include "platform/ui/ColorLayer.h"

#include "platform/engine/Director.h"
#include "platform/engine/Renderer.h"

namespace ui {

std::shared_ptr<ColorLayer> ColorLayer::create(engine::Color3 color, double opacity) {
    // The window size is read once, here; the layer does not follow later changes.
    return create(color, opacity, engine::director().winSize());
}

std::shared_ptr<ColorLayer> ColorLayer::create(engine::Color3 color, double opacity, engine::Size size) {
    auto layer = std::make_shared<ColorLayer>();
    layer->setColor(color);
    layer->setOpacity(opacity);
    layer->setContentSize(size);
    return layer;
}

void ColorLayer::draw(engine::Renderer& renderer, const engine::DrawState& state) const {
    renderer.drawRect(*this, {{0, 0}, contentSize()}, state);
}

} // namespace ui
