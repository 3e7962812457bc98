/*
 * Shows a percent as a partly revealed progress image and a ball over a bar, and turns finger
 * positions into that percent. Texture, size, state and percent changes all end in refresh, which
 * works out the sprites again from the stored percent and the widget's size. Only onTouch tells
 * the listener.
 */
#include "platform/ui/Slider.h"

#include "platform/engine/Touch.h"

namespace ui {

std::shared_ptr<Slider> Slider::create(const SliderTextures& textures, double percent) {
    auto s = std::make_shared<Slider>();
    // Set before the textures load, so their refresh already places the ball and progress at the
    // starting percent.
    s->percent_ = clampPercent(percent);
    s->loadTextures(textures);
    return s;
}

Slider::Slider()
    : Widget(WidgetKind::Slider), bar_(engine::Sprite::create()), progress_(engine::Sprite::create()),
      ball_(engine::Sprite::create()) {
    setTouchEnabled(true);
}

void Slider::loadTextures(const SliderTextures& textures) {
    textures_ = textures;
    bar_->setVisible(!textures.bar.empty());
    if (!textures.bar.empty()) {
        applyTexture(*bar_, textures.bar);
        adoptSize(bar_->contentSize());
    }
    progressFrame_ = textures.progress.empty() ? nullptr : wholeFrame(textures.progress);
    refresh();
}

void Slider::setPercent(double percent) {
    percent_ = clampPercent(percent);
    refresh();
}

const TextureRef& Slider::shownBall() const {
    // Disabled or dimmed wins over pressed; a missing special image falls through to the next
    // choice and finally to the plain ball.
    if ((!isEnabled() || !isBright()) && !textures_.ballDisabled.empty()) {
        return textures_.ballDisabled;
    }
    if (isHighlighted() && !textures_.ballPressed.empty()) {
        return textures_.ballPressed;
    }
    return textures_.ball;
}

void Slider::refresh() {
    const engine::Size own = contentSize();
    if (!textures_.bar.empty()) {
        fitSprite(*bar_, own);
    }
    progress_->setVisible(progressFrame_ != nullptr);
    if (progressFrame_) {
        showPartOf(*progress_, progressFrame_, percent_ / 100, FillDirection::LeftToRight);
        const engine::Size whole = progressFrame_->originalSize;
        progress_->setAnchorPoint({0, 0});
        progress_->setPosition(0, 0);
        // The scale comes from the whole image, not the part shown: a 200 wide image on a 300 wide
        // slider is scaled by 1.5 at every percent. An empty image keeps a scale of 1 to avoid
        // dividing by zero.
        progress_->setScaleX(whole.width > 0 ? own.width / whole.width : 1);
        progress_->setScaleY(whole.height > 0 ? own.height / whole.height : 1);
    }
    const TextureRef& ball = shownBall();
    ball_->setVisible(!ball.empty());
    if (!ball.empty()) {
        applyTexture(*ball_, ball);
        ball_->setPosition(own.width * percent_ / 100, own.height / 2);
    }
}

void Slider::onTouch(engine::TouchPhase phase, const engine::Touch& touch) {
    // Lifting or cancelling leaves the percent alone and only picks the ball image again.
    if (phase != engine::TouchPhase::Began && phase != engine::TouchPhase::Moved) {
        refresh();
        return;
    }
    engine::Vec2 local;
    const double width = contentSize().width;
    if (width <= 0 || !convertToNodeSpace(touch.location, local)) {
        return;
    }
    const double before = percent_;
    // At x = 75 on a width of 300 this gives 25. setPercent clamps, so a finger moving further
    // past an end changes nothing and tells nothing.
    setPercent(local.x * 100 / width);
    if (percent_ != before) {
        // Called through a copy, so the listener may replace itself while running.
        if (PercentListener listener = percentListener_) {
            listener(*this, percent_);
        }
    }
}

void Slider::draw(engine::Renderer& renderer, const engine::DrawState& state) const {
    // Drawn from back to front, with the ball on top.
    drawPart(renderer, state, *bar_);
    drawPart(renderer, state, *progress_);
    drawPart(renderer, state, *ball_);
}

} // namespace ui
