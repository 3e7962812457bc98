#pragma once

// Binding touches of widgets and buttons: every binding takes the shared debounce, a click
// sound and the tutorial's filter (TouchFilter.h); buttons also get the press feedback.

#include "client/utils/WidgetPath.h"
#include "platform/ui/Button.h"

#include <functional>
#include <string>

using WidgetHandler = std::function<void(ui::Widget& widget)>;

inline constexpr const char* kButtonSound = "efc_button";

// handler(widget) on each touch end that is taken; the sound plays when it is taken. A new
// binding of the same widget replaces the old one. An empty sound plays nothing.
void addTouchEndEvent(ui::Widget& widget, WidgetHandler handler, std::string sound = kButtonSound);
// The press feedback (the sound plays on touch down), then the same as addTouchEndEvent.
// A button keeps its first binding: binding it again is refused with a console line and
// gives false.
bool addButtonEvent(ui::Button& button, WidgetHandler handler, std::string sound = kButtonSound);
// The button at the path, bound with the default sound; nullptr when there is none.
ui::Button* addButtonStyleAndEvent(engine::Node* parent, const WidgetPath& path, WidgetHandler handler);
