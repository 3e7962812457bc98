#pragma once

// Instant actions: they take no time and apply at their first advance, so in a sequence
// they run in the same step as the member before them ends.

#include "platform/engine/Action.h"
#include "platform/engine/Geometry.h"

#include <functional>

namespace engine {

TimedActionPtr callFunc(std::function<void()> callback);
TimedActionPtr place(Vec2 position);
TimedActionPtr show();
TimedActionPtr hide();
// Removes the target from its parent for good (which ends the action that holds this one).
TimedActionPtr removeSelf();

} // namespace engine
