/*
 * Picks one of three images from the widget's state and shows it through a single sprite child,
 * with a label child for the title. Image loads and state changes end in refresh, which swaps the
 * texture only when the choice differs from what is shown. A size change goes through
 * onSizeChanged, which stretches the sprite to the button and recentres the title.
 */
#include "platform/ui/Button.h"

namespace ui {
namespace {

// Behind the layout's own children of the button.
constexpr int kRendererZ = -2;
// One step above the image, so the title is drawn over it.
constexpr int kTitleZ = -1;

} // namespace

std::shared_ptr<Button> Button::create(const TextureRef& normal, const TextureRef& pressed,
                                       const TextureRef& disabled) {
    auto b = std::make_shared<Button>();
    b->loadTextures(normal, pressed, disabled);
    return b;
}

Button::Button() : Widget(WidgetKind::Button) {
    setTouchEnabled(true);
    // The renderer and the title are children: opacity and colour reach them.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    renderer_ = engine::Sprite::create();
    title_ = engine::Label::create("", "", 24);
    title_->setVisible(false);
    addChild(renderer_, kRendererZ);
    addChild(title_, kTitleZ);
}

void Button::loadTextures(const TextureRef& normal, const TextureRef& pressed, const TextureRef& disabled) {
    // The three are stored before the one refresh, so the choice is never made from a mix of old
    // and new images.
    normal_ = normal;
    pressed_ = pressed;
    disabled_ = disabled;
    refresh();
}

void Button::loadTextureNormal(const TextureRef& ref) {
    normal_ = ref;
    refresh();
}

void Button::loadTexturePressed(const TextureRef& ref) {
    pressed_ = ref;
    refresh();
}

void Button::loadTextureDisabled(const TextureRef& ref) {
    disabled_ = ref;
    refresh();
}

// Disabled wins over pressed: a button switched off in the middle of a touch stops looking
// pressed.
ButtonState Button::state() const {
    if (!isEnabled() || !isBright()) {
        return ButtonState::Disabled;
    }
    return isHighlighted() ? ButtonState::Pressed : ButtonState::Normal;
}

const TextureRef& Button::shownTexture() const {
    switch (state()) {
    case ButtonState::Pressed:
        return pressed_.empty() ? normal_ : pressed_;
    case ButtonState::Disabled:
        return disabled_.empty() ? normal_ : disabled_;
    case ButtonState::Normal:
        break;
    }
    return normal_;
}

void Button::setTitleText(std::string_view text) {
    title_->setString(text);
    title_->setVisible(!text.empty());
}

// Builds a new label and carries over text, colour and visibility. A reference obtained earlier
// from titleLabel() does not follow to the new one.
void Button::setTitleFont(std::string_view font, double size) {
    auto label = engine::Label::create(title_->string(), font, size);
    label->setColor(title_->color());
    label->setVisible(title_->isVisible());
    removeChild(*title_);
    title_ = label;
    addChild(title_, kTitleZ);
    // The new label still needs centring. This also refits the image, which resets any scale the
    // client had put on it.
    onSizeChanged();
}

void Button::onStateChanged() {
    refresh();
}

void Button::refresh() {
    const TextureRef& wanted = shownTexture();
    renderer_->setVisible(!wanted.empty());
    // Returning early when the image is unchanged leaves the sprite's scale alone, so an animation
    // on it is not cut short. An empty choice is recorded too, so the next real image counts as a
    // change.
    if (wanted.empty() || wanted == shown_) {
        shown_ = wanted;
        return;
    }
    shown_ = wanted;
    const engine::Size before = renderer_->contentSize();
    applyTexture(*renderer_, wanted);
    // The normal image gives the button its size; the others are fitted to it.
    if (&wanted == &normal_ && !hasExplicitSize() && contentSize() != renderer_->contentSize()) {
        // The test compares addresses, not contents, so it also holds when a missing pressed or
        // disabled image fell back to normal_.
        adoptSize(renderer_->contentSize());
    } else if (renderer_->contentSize() != before) {
        onSizeChanged();
    }
}

// A 100x40 image in a 200x60 button gets scales 2 and 1.5; the two axes are independent, so
// proportions may change. An image without width or height keeps scale 1, avoiding a division by
// zero.
void Button::fitRenderer() {
    const engine::Size own = contentSize();
    const engine::Size art = renderer_->contentSize();
    renderer_->setPosition(own.width / 2, own.height / 2);
    renderer_->setScaleX(art.width > 0 ? own.width / art.width : 1);
    renderer_->setScaleY(art.height > 0 ? own.height / art.height : 1);
}

// Only on a change of size: the client animates the renderer's scale.
void Button::onSizeChanged() {
    fitRenderer();
    const engine::Size own = contentSize();
    title_->setPosition(own.width / 2, own.height / 2);
}

} // namespace ui
