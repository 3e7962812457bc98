#pragma once

// The keyboard: one text field at a time holds it. What is typed goes to that field; the
// desktop window feeds its text and key events here, tests call the same operations
// ("headless typing"). The platform's keyboard hook hears when the keyboard should open or
// close (the window starts and stops its text input). One per process.

#include <functional>
#include <memory>
#include <string_view>

namespace ui {

class TextField;

class TextInput {
public:
    static TextInput& instance();

    // The field that holds the keyboard, or nullptr.
    TextField* focused() const;
    // Gives the keyboard to the field (the one that held it lets go first).
    void attach(TextField& field);
    // The field lets go of the keyboard; nothing when it does not hold it.
    void detach(TextField& field);
    void detachAll();

    // Typed into the focused field; nothing without one.
    void insertText(std::string_view utf8);
    void deleteBackward();
    void pressReturn();

    void setKeyboardHook(std::function<void(bool open)> hook) { hook_ = std::move(hook); }

private:
    std::weak_ptr<TextField> focused_;
    std::function<void(bool open)> hook_;
};

inline TextInput& textInput() {
    return TextInput::instance();
}

} // namespace ui
