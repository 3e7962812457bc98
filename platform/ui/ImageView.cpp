/*
 * Shows one texture through a single sprite that stays hidden until a non-empty reference is
 * loaded; loading textures the sprite first, then offers its size to the widget and fits the
 * sprite to the size the widget ended with.
 */
#include "platform/ui/ImageView.h"

namespace ui {

std::shared_ptr<ImageView> ImageView::create(const TextureRef& ref) {
    auto v = std::make_shared<ImageView>();
    if (!ref.empty()) {
        v->loadTexture(ref);
    }
    return v;
}

ImageView::ImageView() : Widget(WidgetKind::Image), sprite_(engine::Sprite::create()) {
    sprite_->setVisible(false);
}

void ImageView::loadTexture(const TextureRef& ref) {
    texture_ = ref;
    sprite_->setVisible(!ref.empty());
    // An empty reference just hides the sprite: its old texture stays on it and the widget keeps
    // its size.
    if (ref.empty()) {
        return;
    }
    applyTexture(*sprite_, ref);
    adoptSize(sprite_->contentSize());
    onSizeChanged();
}

void ImageView::onSizeChanged() {
    fitSprite(*sprite_, contentSize());
}

void ImageView::draw(engine::Renderer& renderer, const engine::DrawState& state) const {
    drawPart(renderer, state, *sprite_);
}

} // namespace ui
