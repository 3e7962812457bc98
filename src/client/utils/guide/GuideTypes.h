#pragma once

// The tutorial's data: the stage kinds, the message flags a stage may wait for, the mask of
// flags received, a stage's condition and the path to its target.

#include "platform/engine/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

enum class GuideType {
    NONE = 1,      // ends when its flag has arrived (at once without one)
    TOUCH_END = 2, // ends when the target was tapped (and its flag has arrived)
    DRAG = 3,      // ends when the target lies inside the goal (and its flag has arrived)
    LINEUP = 4,    // ends when the lineup page reports the required swap
};

// Single bits, ORed into the received-flag mask.
enum class GuideMsgFlag {
    BATTLE = 1, // a battle start response arrived
    LINEUP = 2, // the lineup page made a swap the tutorial allowed
};

// The flags received and not yet taken by a completing stage. Owned by the engine's module,
// not by the manager: it outlives DestroyGuideManager.
extern int g_guideReceivedFlags;

// A swap of two lineup positions, 1 to 6 (1 to 3 the upper row).
struct GuideSwap {
    int from = 0;
    int to = 0;
};

// The stage's kind, the flag it waits for and the kind's extra value: the finger offset of
// TOUCH_END, the goal rectangle (window coordinates) of DRAG, the swap of LINEUP.
struct GuideCondition {
    GuideType type = GuideType::NONE;
    int flag = 0;
    std::variant<std::monostate, engine::Vec2, engine::Rect, GuideSwap> extra = {};
};

// A step that calls a method of the current node with one argument ({"getGuideTarget", 0}).
struct GuideMethodStep {
    std::string method;
    int argument = 0;
};

// One step of a target path: a child by tag, a widget by name directly under the node's
// layout root, a list of names descending from the layout root (empty: the root itself), or
// a method step.
using GuidePathStep = std::variant<int, std::string, std::vector<std::string>, GuideMethodStep>;

// A scene tag (kTagAnyScene matches any scene), then the steps from the running scene.
struct GuideTargetPath {
    int sceneTag = 0;
    std::vector<GuidePathStep> steps;
};

// Event ids are single bits; the finished set is their OR.
using GuideFlags = std::int64_t;
