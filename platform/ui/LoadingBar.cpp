/*
 * Shows a share of one image through a single sprite and stretches it to the widget's size.
 * Changes of texture, percent, direction and size all end in refresh(), which recomputes the
 * sprite from the stored fields, so the setters may come in any order.
 */
#include "platform/ui/LoadingBar.h"

#include "platform/engine/TextureCache.h"

namespace ui {

std::shared_ptr<LoadingBar> LoadingBar::create(const TextureRef& ref, double percent) {
    auto bar = std::make_shared<LoadingBar>();
    bar->percent_ = clampPercent(percent);
    bar->loadTexture(ref);
    return bar;
}

LoadingBar::LoadingBar() : Widget(WidgetKind::LoadingBar), sprite_(engine::Sprite::create()) {
    sprite_->setVisible(false);
}

void LoadingBar::loadTexture(const TextureRef& ref) {
    texture_ = ref;
    sprite_->setVisible(!ref.empty());
    if (ref.empty()) {
        return;
    }
    // Without a frame the placeholder's size stands in, so fullSize_ is set before refresh()
    // scales by it.
    whole_ = wholeFrame(ref);
    fullSize_ = whole_ ? whole_->originalSize : engine::TextureCache::placeholder()->size;
    adoptSize(fullSize_);
    refresh();
}

void LoadingBar::setPercent(double percent) {
    percent_ = clampPercent(percent);
    refresh();
}

void LoadingBar::setDirection(FillDirection d) {
    direction_ = d;
    refresh();
}

void LoadingBar::onSizeChanged() {
    refresh();
}

void LoadingBar::refresh() {
    if (texture_.empty()) {
        return;
    }
    showPartOf(*sprite_, whole_, percent_ / 100, direction_);
    const engine::Size own = contentSize();
    // Scales against the whole image, not the visible part: an image 200 wide in a bar 300 wide
    // gives 1.5 at every percent.
    const double sx = fullSize_.width > 0 ? own.width / fullSize_.width : 1;
    const double sy = fullSize_.height > 0 ? own.height / fullSize_.height : 1;
    sprite_->setScaleX(sx);
    sprite_->setScaleY(sy);
    const bool fromLeft = direction_ == FillDirection::LeftToRight;
    sprite_->setAnchorPoint({fromLeft ? 0.0 : 1.0, 0});
    sprite_->setPosition(fromLeft ? 0 : own.width, 0);
}

void LoadingBar::draw(engine::Renderer& renderer, const engine::DrawState& state) const {
    drawPart(renderer, state, *sprite_);
}

} // namespace ui
