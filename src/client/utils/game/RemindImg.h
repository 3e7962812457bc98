#pragma once

// The red dot that marks something new on a button or an icon.

#include "platform/engine/Node.h"

#include <optional>

// The dot's tag; callers clear the dot by removing the child with it.
inline constexpr int kRemindImgTag = 1024;
inline constexpr const char* kRemindImgPath = "res/UI/jiangli/img_new.png";

// Adds the dot unless the node has one (z-order 100), at the position or else near the node's
// top right corner (node size less the image size / 1.5). Answers the tag; without a node, a
// console line and nothing.
std::optional<int> addRemindImg(engine::Node* node, std::optional<engine::Vec2> position = std::nullopt);
