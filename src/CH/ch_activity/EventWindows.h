#pragma once

// The rule sheets' event windows read on a clock: their calendar records are the device's
// local time, and a window holds both its ends. The client and the server both judge by it.

#include "common/logic/shapes/Shapes.h"

#include <optional>

// A calendar record read as the device's local time; nothing for a date that cannot be.
std::optional<double> localSeconds(const CalendarRecord& moment);
// Whether the clock's time (whole seconds) lies inside the window, both ends included.
bool inWindow(const EventWindow& window, double now);
