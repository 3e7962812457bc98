/*
 * Routes typed text and key presses to the one field that holds the keyboard, and tells the hook
 * and the field when that changes. The field is held weakly, so one destroyed while focused stops
 * receiving input without having to let go first. The typing operations lock the pointer before
 * the call, which keeps the field alive until the call returns.
 */
#include "platform/ui/TextInput.h"

#include "platform/ui/TextField.h"

namespace ui {

TextInput& TextInput::instance() {
    static TextInput input;
    return input;
}

TextField* TextInput::focused() const {
    // The lock ends with this statement, so the caller gets a borrowed pointer that does not keep
    // the field alive.
    return focused_.lock().get();
}

void TextInput::attach(TextField& field) {
    std::shared_ptr<TextField> current = focused_.lock();
    if (current.get() == &field) {
        return;
    }
    if (current) {
        // Has to run before focused_ is overwritten, because detach ignores a field that is not
        // the focused one. Moving between fields therefore calls the hook with false, then with
        // true.
        detach(*current);
    }
    focused_ = std::static_pointer_cast<TextField>(field.shared_from_this());
    if (hook_) {
        hook_(true);
    }
    field.tell(TextFieldEvent::Attach);
}

void TextInput::detach(TextField& field) {
    if (focused_.lock().get() != &field) {
        return;
    }
    // Cleared before the hook and the field are told, so a callback that asks focused() sees
    // nullptr and a nested detach returns at once.
    focused_.reset();
    if (hook_) {
        hook_(false);
    }
    field.tell(TextFieldEvent::Detach);
}

void TextInput::detachAll() {
    if (std::shared_ptr<TextField> current = focused_.lock()) {
        detach(*current);
    }
    focused_.reset();
}

void TextInput::insertText(std::string_view utf8) {
    if (std::shared_ptr<TextField> field = focused_.lock()) {
        field->insertText(utf8);
    }
}

void TextInput::deleteBackward() {
    if (std::shared_ptr<TextField> field = focused_.lock()) {
        field->deleteBackward();
    }
}

void TextInput::pressReturn() {
    if (std::shared_ptr<TextField> field = focused_.lock()) {
        field->pressReturn();
    }
}

} // namespace ui
