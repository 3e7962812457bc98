/*
 * Wraps handlers in touch listeners that widgets hold. A plain widget acts on the touch end alone,
 * while a button also follows press, drag and cancel to keep its image right. Both ask
 * acceptTouchEnd before runFiltered, so a touch dropped by the debounce never reaches the
 * tutorial's filter.
 */
#include "client/utils/TouchEvents.h"

#include "client/utils/ButtonPress.h"
#include "client/utils/Console.h"
#include "client/utils/Lookup.h"
#include "client/utils/Sound.h"
#include "client/utils/TouchFilter.h"

#include <memory>

namespace {

void playClick(const std::string& sound) {
    if (!sound.empty()) {
        playSoundEfc(sound);
    }
}

} // namespace

void addTouchEndEvent(ui::Widget& widget, WidgetHandler handler, std::string sound) {
    widget.addTouchEventListener([handler = std::move(handler),
                                  sound = std::move(sound)](ui::Widget& touched, engine::TouchPhase phase) {
        // The phase is tested first because acceptTouchEnd records the touch it takes: asked on
        // Began, it would use up the interval and a quick tap's end would be dropped.
        if (phase != engine::TouchPhase::Ended || !acceptTouchEnd()) {
            return;
        }
        // Played before the filter, so an intercepted touch clicks too.
        playClick(sound);
        runFiltered(touched, handler);
    });
}

bool addButtonEvent(ui::Button& button, WidgetHandler handler, std::string sound) {
    // The own-style flag doubles as the mark of a bound button, so a button that had it set
    // elsewhere is refused as well.
    if (button.isUsedOwnStyle()) {
        echoError("addButtonEvent: " + button.name() + " is bound already; the first binding stays");
        return false;
    }
    button.setUsedOwnStyle(true);
    // Shared, because copies of the listener must all work on one press state.
    auto feedback = std::make_shared<ButtonPress>(button);
    button.addTouchEventListener([feedback, handler = std::move(handler),
                                  sound = std::move(sound)](ui::Widget& touched, engine::TouchPhase phase) {
        auto& pressed = static_cast<ui::Button&>(touched);
        switch (phase) {
        case engine::TouchPhase::Began:
            feedback->press(pressed);
            playClick(sound);
            break;
        case engine::TouchPhase::Moved:
            // The finger has left the button. The released() test keeps further moves from
            // releasing it again.
            if (!pressed.isHighlighted() && !feedback->released()) {
                feedback->release(pressed);
            }
            break;
        case engine::TouchPhase::Ended:
            // Released before the debounce is asked, so the image recovers even when the touch is
            // dropped.
            feedback->release(pressed);
            if (acceptTouchEnd()) {
                runFiltered(pressed, handler);
            }
            break;
        case engine::TouchPhase::Cancelled:
            // A scroll view that takes the drag over cancels while the finger is still on
            // the button: the image must not stay pressed.
            if (!feedback->released()) {
                feedback->release(pressed);
            }
            break;
        }
    });
    return true;
}

ui::Button* addButtonStyleAndEvent(engine::Node* parent, const WidgetPath& path, WidgetHandler handler) {
    auto* button = getwidget<ui::Button>(parent, path);
    if (button == nullptr) {
        echoError("addButtonStyleAndEvent: no button " + path.text());
        return nullptr;
    }
    // The result is not used: a button bound earlier is still returned and keeps its first
    // handler.
    addButtonEvent(*button, std::move(handler));
    return button;
}
