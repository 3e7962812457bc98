#pragma once

// Finding a stage's target on the live screens.

#include "client/utils/guide/GuideTypes.h"
#include "platform/engine/Node.h"

#include <optional>

// The node the path reaches from the running scene now; nullptr when the running scene's tag
// differs or a step finds nothing (a method step may finish the tutorial's event meanwhile).
engine::Node* resolveGuideTarget(const GuideTargetPath& path);

// What a touch of the node lands on: a page (or another node with a layout) is touched through
// its layout root, which the page binds with the shared touch helpers; any other node is itself.
engine::Node* guideTouchTarget(engine::Node* node);

// What a stage last saw of its target.
struct GuideTargetInfo {
    engine::Vec2 position; // world position of the anchor point
    engine::Size size;
    engine::Rect rect; // world bounding box
    engine::Vec2 oldPosition;
    bool isTouchEnabled = false;
    bool isEnabled = false;
    bool isVisible = false;

    // Takes the node's state; the first position stays, and enabled and visible stay true
    // once they have been.
    void update(const engine::Node& node, bool first);
};
