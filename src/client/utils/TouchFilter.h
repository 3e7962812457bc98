#pragma once

// What every touch bound through addTouchEndEvent or addButtonEvent goes through before its
// handler runs: one debounce shared by all of them, and the tutorial's filter.

#include "platform/ui/Widget.h"

#include <functional>

// Set by the tutorial while a stage waits for its touch target.
extern bool g_bGuiding;
// Set by the touch helpers once the guided touch has happened; while it is set, touches of
// ordinary widgets do nothing. The tutorial clears both when the stage completes.
extern bool g_bGuideTargetTouchEnded;

// A green widget's touches always act, past the tutorial's interception and the guide flag
// (the alert's buttons are green).
void setGreen(const ui::Widget& widget, bool green = true);
bool isGreen(const ui::Widget& widget);

// The tutorial's interception test: true when the touch of this widget must be blocked.
using EventIntercept = std::function<bool(const ui::Widget& widget)>;
// Installs the test (empty: nothing is intercepted) and returns the one it replaces.
EventIntercept setEventIntercept(EventIntercept test);
bool eventIntercept(const ui::Widget& widget);

// Shared by every bound widget, on the monotonic process clock.
inline constexpr double kTouchDebounceSeconds = 0.1;
// Whether a touch end is taken: at least the debounce interval after the last one taken.
// A last time after the clock's current value (the clock was reset) becomes that value and
// the touch is dropped.
bool acceptTouchEnd();
// The last touch end taken becomes now, as when the helpers load.
void resetTouchDebounce();

// The tutorial's filter around a taken touch: an intercepted widget that is not green shows
// tip 1050 and nothing else; otherwise the handler runs for a green widget, or for any other
// while no guided touch has happened; a touch of an ordinary widget during a tutorial stage
// is the guided one.
void runFiltered(ui::Widget& widget, const std::function<void(ui::Widget&)>& handler);
