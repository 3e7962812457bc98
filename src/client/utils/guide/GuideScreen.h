#pragma once

// What the tutorial places on and asks of the running scene: the skip overlay, the finger,
// the off-screen hint and the pressing finger of drags.

#include "platform/engine/Geometry.h"
#include "platform/engine/Node.h"

inline constexpr int kGuideFingerTag = 9871;
inline constexpr int kGuideHintTag = 9872;
inline constexpr int kGuideMarkerZOrder = 102;
inline constexpr const char* kGuideFingerArmature = "ani_changjingeffect_shouzhi";
inline constexpr const char* kGuideHintArmature = "ani_changjingeffect_huadongtishi";
inline constexpr const char* kGuidePressArmature = "ani_changjingeffect_anxia";

// Shows or hides the running scene's skip overlay, when it has one.
void setEndGuideVisible(bool visible);

// The finger of a tap stage at the position, added to the running scene.
engine::NodeHandle addGuideFinger(engine::Vec2 position);
// Edges count as inside.
bool insideWindow(engine::Vec2 position);
// The hint at the window centre pointing towards the position; nothing when the running
// scene shows one already.
engine::NodeHandle addGuideHint(engine::Vec2 position);
// The pressing finger of a drag: from the start it moves by the delta, fades, and starts over.
engine::NodeHandle addGuidePress(engine::Vec2 start, engine::Vec2 delta);
// Removes the marker when it is still there and forgets it.
void removeGuideMarker(engine::NodeHandle& marker);
