/*
 * Connects the controls of a row layout to handlers that change with each fill. A widget's event
 * is registered once, on a slot shared between the event closure and controls_, and later binds
 * only rewrite that slot. clearBindings empties the slots but keeps the registrations, so the next
 * fill finds its controls already connected.
 */
#include "client/units/bag/BagRow.h"

#include "client/utils/Console.h"
#include "client/utils/Lookup.h"

#include <algorithm>
#include <utility>

bool BagRow::bindButton(const WidgetPath& path, WidgetHandler handler, std::string sound) {
    return bind(path, std::move(handler), std::move(sound), Binding::Button);
}

bool BagRow::bindTouchEnd(const WidgetPath& path, WidgetHandler handler, std::string sound) {
    return bind(path, std::move(handler), std::move(sound), Binding::TouchEnd);
}

bool BagRow::bind(const WidgetPath& path, WidgetHandler handler, std::string sound, Binding binding) {
    auto* control = content_ ? getwidget<ui::Widget>(content_.get(), path) : nullptr;
    if (control == nullptr) {
        echoError("bag row " + std::to_string(index_) + ": no control " + path.text());
        return false;
    }
    const auto bound = std::find_if(controls_.begin(), controls_.end(),
                                    [control](const Control& c) { return c.widget == control; });
    // Registering the event again could make one tap run two handlers, so a known control only
    // gets a new handler in its slot.
    if (bound != controls_.end()) {
        *bound->handler = std::move(handler);
        return true;
    }
    auto slot = std::make_shared<WidgetHandler>(std::move(handler));
    // The widget is bound once; each fill only changes what the slot runs. A copy runs, so a
    // handler that refills the row (and so clears the slot) finishes as it began.
    WidgetHandler dispatch = [slot](ui::Widget& widget) {
        if (WidgetHandler run = *slot) {
            run(widget);
        }
    };
    auto* button = dynamic_cast<ui::Button*>(control);
    if (binding == Binding::Button && button != nullptr) {
        // On failure the control is not recorded, so a later bind tries the registration again.
        if (!addButtonEvent(*button, std::move(dispatch), std::move(sound))) {
            return false;
        }
    } else {
        addTouchEndEvent(*control, std::move(dispatch), std::move(sound));
    }
    controls_.push_back({control, std::move(slot)});
    return true;
}

void BagRow::clearBindings() {
    // The entries stay in controls_: an empty slot makes a tap do nothing until bind fills it
    // again.
    for (const Control& control : controls_) {
        *control.handler = nullptr;
    }
}
