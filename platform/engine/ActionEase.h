#pragma once

// Easings reshape the progress of a tween. Each wraps one timed action and keeps its
// duration; to ease a group, ease each of its members. Curves in docs/engine.md.

#include "platform/engine/Action.h"

namespace engine {

// t^rate.
TimedActionPtr easeIn(TimedActionPtr action, double rate);
// t^(1/rate).
TimedActionPtr easeOut(TimedActionPtr action, double rate);
// Half easeIn, then half easeOut, both at the rate.
TimedActionPtr easeInOut(TimedActionPtr action, double rate);
TimedActionPtr easeSineIn(TimedActionPtr action);
TimedActionPtr easeSineOut(TimedActionPtr action);
TimedActionPtr easeExponentialOut(TimedActionPtr action);
TimedActionPtr easeBackIn(TimedActionPtr action);
TimedActionPtr easeBackOut(TimedActionPtr action);
TimedActionPtr easeBounceOut(TimedActionPtr action);

// The curves themselves, progress in and out.
namespace curve {
double easeIn(double t, double rate);
double easeOut(double t, double rate);
double easeInOut(double t, double rate);
double sineIn(double t);
double sineOut(double t);
double exponentialOut(double t);
double backIn(double t);
double backOut(double t);
double bounceOut(double t);
} // namespace curve

} // namespace engine
