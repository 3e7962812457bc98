#pragma once

// The tutorial's touch whitelist. While one is set, the touch helpers' interception test
// (eventIntercept, client/utils/TouchFilter.h) blocks every widget that is not on it.

#include "platform/ui/Widget.h"

#include <vector>

// Sets the whitelist to the one widget, or to the list; it replaces any earlier one.
void addUnIntercept(const ui::Widget& widget);
void addUnIntercept(const std::vector<const ui::Widget*>& widgets);
// Removes the whitelist: nothing is intercepted.
void stopIntercept();
