#pragma once

// One-shot timers on the engine's scheduler (scaled time, not bound to a node).

#include "platform/engine/Node.h"

#include <functional>

// handler() runs once, `seconds` after now; the handle unschedules it before then.
engine::EntryHandle scheduleOnce(std::function<void()> handler, double seconds);
