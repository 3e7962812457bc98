#pragma once

// Tweens: actions of a fixed duration that move a node property from its value at start to
// an end value. "To" tweens end at the given value, "By" tweens add to the starting value.

#include "platform/engine/Action.h"
#include "platform/engine/Geometry.h"

namespace engine {

TimedActionPtr moveTo(double duration, Vec2 position);
TimedActionPtr moveBy(double duration, Vec2 delta);
TimedActionPtr scaleTo(double duration, double scale);
TimedActionPtr scaleTo(double duration, double scaleX, double scaleY);
// Ends at the starting scale times the factor.
TimedActionPtr scaleBy(double duration, double factor);
// Degrees, clockwise; turns straight from the current rotation, without wrapping.
TimedActionPtr rotateTo(double duration, double degrees);
TimedActionPtr rotateBy(double duration, double degrees);
TimedActionPtr fadeTo(double duration, double opacity);
TimedActionPtr fadeIn(double duration);
TimedActionPtr fadeOut(double duration);
// Waits; the member of sequences that passes time.
TimedActionPtr delayTime(double duration);

// A cubic Bezier curve relative to the starting position: it starts there, bends towards the
// two control points and ends at `end` (all three are offsets from the start).
struct BezierConfig {
    Vec2 control1;
    Vec2 control2;
    Vec2 end;
};
TimedActionPtr bezierBy(double duration, BezierConfig config);
// The same curve travelled backwards from its end point.
BezierConfig reversed(const BezierConfig& config);

// Drives a Progressable node's percentage; on any other node it logs and does nothing.
TimedActionPtr progressTo(double duration, double percent);
TimedActionPtr progressFromTo(double duration, double fromPercent, double toPercent);

// The depth move: a stand-in that tweens the node's depth (positionZ) by dz.
TimedActionPtr zMoveBy(double duration, double dz);

} // namespace engine
