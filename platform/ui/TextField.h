#pragma once

// Text entry. A text field shows its text (or, while empty, its placeholder in the
// placeholder colour), keeps at most maxLength characters (code points; 0: no limit), and in
// password mode shows one "*" per character. A tap on it, or attachWithIME, gives it the
// keyboard; what the keyboard types arrives through TextInput. Its listener hears Attach,
// Detach, Insert, Delete and Return. The return key tells Return and then closes the
// keyboard. An edit box is a text field of a given size on a background image stretched
// over it, with a return key kind for the keyboard to show.

#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/TextureRef.h"
#include "platform/ui/Widget.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace ui {

enum class TextFieldEvent { Attach, Detach, Insert, Delete, Return };

enum class ReturnKey { Default, Done, Send, Search, Go };

class TextField : public Widget {
public:
    using EventListener = std::function<void(TextField& field, TextFieldEvent event)>;

    static std::shared_ptr<TextField> create(std::string_view placeholder = "", std::string_view font = "",
                                             double fontSize = 24);

    TextField();

    const std::string& text() const { return text_; }
    // Cut to maxLength; tells nothing.
    void setText(std::string_view text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string_view text);
    engine::Color3 placeholderColor() const { return placeholderColor_; }
    void setPlaceholderColor(engine::Color3 c);
    engine::Color3 textColor() const { return textColor_; }
    void setTextColor(engine::Color3 c);
    void setFont(std::string_view font, double size);
    std::size_t maxLength() const { return maxLength_; }
    void setMaxLength(std::size_t n);
    bool isPasswordMode() const { return password_; }
    void setPasswordMode(bool on);
    ReturnKey returnKey() const { return returnKey_; }
    void setReturnKey(ReturnKey k) { returnKey_ = k; }
    void addEventListener(EventListener listener) { eventListener_ = std::move(listener); }

    void attachWithIME();
    void detachWithIME();
    bool isAttached() const;

    // What the keyboard does to the field (called through TextInput).
    void insertText(std::string_view utf8);
    void deleteBackward();
    void pressReturn();

    // The text shown now: the text, its mask, or the placeholder.
    const std::string& shownText() const { return label_->string(); }

    void draw(engine::Renderer& renderer, const engine::DrawState& state) const override;

protected:
    explicit TextField(WidgetKind kind);
    void onTouch(engine::TouchPhase phase, const engine::Touch& touch) override;
    void onSizeChanged() override;

private:
    friend class TextInput;
    void tell(TextFieldEvent event);
    void refresh();

    std::string text_;
    std::string placeholder_;
    engine::Color3 placeholderColor_{128, 128, 128};
    engine::Color3 textColor_;
    std::size_t maxLength_ = 0;
    bool password_ = false;
    ReturnKey returnKey_ = ReturnKey::Default;
    std::shared_ptr<engine::Label> label_;
    EventListener eventListener_;
};

class EditBox : public TextField {
public:
    static std::shared_ptr<EditBox> create(engine::Size size, const TextureRef& background);

    EditBox();

    const TextureRef& backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(const TextureRef& ref);

    void draw(engine::Renderer& renderer, const engine::DrawState& state) const override;

protected:
    void onSizeChanged() override;

private:
    TextureRef backgroundImage_;
    engine::SpritePtr background_;
};

using TextFieldPtr = std::shared_ptr<TextField>;
using EditBoxPtr = std::shared_ptr<EditBox>;

} // namespace ui
