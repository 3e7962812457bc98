/*
 * Keeps the entered text apart from the label that shows it. Setters and keyboard edits change the
 * stored state and then call refresh, which chooses the text, its mask or the placeholder and lays
 * the label out again. Keyboard focus is held by the shared TextInput, which the field asks to
 * attach or detach it. An edit box adds a background that follows the field's size.
 */
#include "platform/ui/TextField.h"

#include "platform/ui/TextInput.h"
#include "platform/ui/Utf8.h"

namespace ui {
namespace {

// Line breaks and other control characters are not text: the return key ends the entry.
std::string printable(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        // Bytes of multi-byte UTF-8 characters are 0x80 or higher. The cast keeps them where char
        // is signed, since they would otherwise compare as negative and be dropped.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
            out.push_back(c);
        }
    }
    return out;
}

} // namespace

std::shared_ptr<TextField> TextField::create(std::string_view placeholder, std::string_view font,
                                             double fontSize) {
    auto f = std::make_shared<TextField>();
    f->setFont(font, fontSize);
    f->setPlaceholder(placeholder);
    return f;
}

TextField::TextField() : TextField(WidgetKind::TextField) {}

TextField::TextField(WidgetKind kind) : Widget(kind), label_(engine::Label::create("", "", 24)) {
    setTouchEnabled(true);
    label_->setAnchorPoint({0, 0.5});
}

void TextField::setText(std::string_view text) {
    const std::string clean = printable(text);
    // Control characters are removed before the cut, so they use up none of the limit: "a\nbc"
    // with a limit of 2 becomes "ab".
    text_ = maxLength_ > 0 ? std::string(utf8Prefix(clean, maxLength_)) : clean;
    refresh();
}

void TextField::setPlaceholder(std::string_view text) {
    placeholder_ = text;
    refresh();
}

void TextField::setPlaceholderColor(engine::Color3 c) {
    placeholderColor_ = c;
    refresh();
}

void TextField::setTextColor(engine::Color3 c) {
    textColor_ = c;
    refresh();
}

void TextField::setFont(std::string_view font, double size) {
    // The label is replaced by a new one, so its anchor must be set again here, and refresh gives
    // back its colour and position.
    label_ = engine::Label::create(label_->string(), font, size);
    label_->setAnchorPoint({0, 0.5});
    refresh();
}

void TextField::setMaxLength(std::size_t n) {
    maxLength_ = n;
    // Setting the text again cuts what is already there to the new limit.
    setText(text_);
}

void TextField::setPasswordMode(bool on) {
    password_ = on;
    refresh();
}

void TextField::attachWithIME() {
    textInput().attach(*this);
}

void TextField::detachWithIME() {
    textInput().detach(*this);
}

bool TextField::isAttached() const {
    return textInput().focused() == this;
}

void TextField::insertText(std::string_view utf8) {
    std::string add = printable(utf8);
    if (maxLength_ > 0) {
        const std::size_t have = utf8Length(text_);
        // Only the free room is filled: with a limit of 10 and 8 characters present, typing 5 adds
        // the first 2. A full field adds nothing and tells nothing.
        add = have >= maxLength_ ? std::string() : std::string(utf8Prefix(add, maxLength_ - have));
    }
    if (add.empty()) {
        return;
    }
    text_ += add;
    refresh();
    tell(TextFieldEvent::Insert);
}

void TextField::deleteBackward() {
    // Without this check, the length minus 1 below would wrap around to a huge unsigned number.
    if (text_.empty()) {
        return;
    }
    // Back to the start of the last whole code point.
    const std::size_t keep = utf8Prefix(text_, utf8Length(text_) - 1).size();
    text_.resize(keep);
    refresh();
    tell(TextFieldEvent::Delete);
}

void TextField::pressReturn() {
    // The listener may let go of the field, which is still needed for the detach afterwards.
    engine::NodePtr keep = shared_from_this();
    tell(TextFieldEvent::Return);
    detachWithIME();
}

void TextField::tell(TextFieldEvent event) {
    if (EventListener listener = eventListener_) {
        listener(*this, event);
    }
}

void TextField::onTouch(engine::TouchPhase phase, const engine::Touch&) {
    // Attaches on Ended alone, so a touch taken over by a scroll view, which ends in Cancelled,
    // does not open the keyboard.
    if (phase == engine::TouchPhase::Ended) {
        attachWithIME();
    }
}

void TextField::refresh() {
    std::string shown;
    if (text_.empty()) {
        shown = placeholder_;
        label_->setColor(placeholderColor_);
    } else {
        // The mask counts code points, not bytes, so "é" shows one star. The placeholder is never
        // masked.
        shown = password_ ? std::string(utf8Length(text_), '*') : text_;
        label_->setColor(textColor_);
    }
    label_->setString(shown);
    adoptSize(label_->contentSize());
    // Called directly because a new label needs placing even if the field's size stays the same.
    // In an edit box this also fits the background again.
    onSizeChanged();
}

void TextField::onSizeChanged() {
    label_->setPosition(0, contentSize().height / 2);
}

void TextField::draw(engine::Renderer& renderer, const engine::DrawState& state) const {
    drawPart(renderer, state, *label_);
}

std::shared_ptr<EditBox> EditBox::create(engine::Size size, const TextureRef& background) {
    auto box = std::make_shared<EditBox>();
    // The size comes first, since the background is stretched to the size the box has when it is
    // set.
    box->setContentSize(size);
    box->setBackgroundImage(background);
    return box;
}

EditBox::EditBox() : TextField(WidgetKind::TextField) {}

void EditBox::setBackgroundImage(const TextureRef& ref) {
    backgroundImage_ = ref;
    if (ref.empty()) {
        background_ = nullptr;
        return;
    }
    background_ = engine::Sprite::create();
    applyTexture(*background_, ref);
    fitSprite(*background_, contentSize());
}

void EditBox::onSizeChanged() {
    TextField::onSizeChanged();
    if (background_) {
        fitSprite(*background_, contentSize());
    }
}

void EditBox::draw(engine::Renderer& renderer, const engine::DrawState& state) const {
    // The background goes first so that the text lies over it.
    if (background_) {
        drawPart(renderer, state, *background_);
    }
    TextField::draw(renderer, state);
}

} // namespace ui
