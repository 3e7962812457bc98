/*
 * Keeps a selected flag and draws two sprites, background and cross, whose images follow from that
 * flag and the widget's state. Loading, selecting, state changes and size changes all run through
 * refresh, which chooses, applies and fits both images. The sprites are not added as children, so
 * draw has to paint them itself.
 */
#include "platform/ui/CheckBox.h"

namespace ui {

std::shared_ptr<CheckBox> CheckBox::create(const CheckBoxTextures& textures) {
    auto box = std::make_shared<CheckBox>();
    box->loadTextures(textures);
    return box;
}

CheckBox::CheckBox()
    : Widget(WidgetKind::CheckBox), background_(engine::Sprite::create()), cross_(engine::Sprite::create()) {
    setTouchEnabled(true);
}

void CheckBox::loadTextures(const CheckBoxTextures& textures) {
    textures_ = textures;
    if (!textures.background.empty()) {
        // The plain background is applied first just to learn its size, even if refresh then shows
        // another variant. Without one, the box keeps the size it had.
        applyTexture(*background_, textures.background);
        adoptSize(background_->contentSize());
    }
    refresh();
}

void CheckBox::setSelected(bool on) {
    selected_ = on;
    refresh();
}

// Disabled is tested before selected. A disabled, selected box with no disabled image falls
// through to the selected one, then to the plain background.
const TextureRef& CheckBox::shownBackground() const {
    const bool disabled = !isEnabled() || !isBright();
    if (disabled && !textures_.backgroundDisabled.empty()) {
        return textures_.backgroundDisabled;
    }
    if (selected_ && !textures_.backgroundSelected.empty()) {
        return textures_.backgroundSelected;
    }
    return textures_.background;
}

const TextureRef& CheckBox::shownCross() const {
    // The method returns a reference, so the empty result must outlive the call.
    static const TextureRef none;
    if (!selected_) {
        return none;
    }
    const bool disabled = !isEnabled() || !isBright();
    return disabled && !textures_.crossDisabled.empty() ? textures_.crossDisabled : textures_.cross;
}

void CheckBox::refresh() {
    const TextureRef& back = shownBackground();
    background_->setVisible(!back.empty());
    if (!back.empty()) {
        applyTexture(*background_, back);
        // Variants of other sizes are fitted to the box instead of resizing it.
        fitSprite(*background_, contentSize());
    }
    const TextureRef& cross = shownCross();
    cross_->setVisible(!cross.empty());
    if (!cross.empty()) {
        applyTexture(*cross_, cross);
        fitSprite(*cross_, contentSize());
    }
}

void CheckBox::onTouch(engine::TouchPhase phase, const engine::Touch&) {
    if (phase != engine::TouchPhase::Ended) {
        return;
    }
    // The flag is changed before the listener runs, so isSelected() agrees with the value passed
    // to it.
    setSelected(!selected_);
    // Called through a copy, so a listener may replace itself during the call without destroying
    // the function being run.
    if (SelectionListener listener = selectionListener_) {
        listener(*this, selected_);
    }
}

void CheckBox::draw(engine::Renderer& renderer, const engine::DrawState& state) const {
    // The background goes first so that the cross lies over it.
    drawPart(renderer, state, *background_);
    drawPart(renderer, state, *cross_);
}

} // namespace ui
