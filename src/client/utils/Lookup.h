#pragma once

// Finding widgets in a layout's tree, and the small geometry helpers that go with them.
// A scroll view's children are those of its inner container, so paths walk through it.

#include "client/utils/WidgetPath.h"
#include "platform/engine/Node.h"

#include <string_view>
#include <vector>

// The node at the end of the path, or nullptr: an absent root gives nothing, no name gives
// the root itself, and the first missing name gives a console line naming it.
engine::Node* getwidget(engine::Node* root, const WidgetPath& path = {});
template <class T>
T* getwidget(engine::Node* root, const WidgetPath& path) {
    return dynamic_cast<T*>(getwidget(root, path));
}

// The direct child of that name, or nullptr.
engine::Node* getWidgetByName(engine::Node& parent, std::string_view name);
// Each named direct child in the order of the names, nullptr (and a console line) for
// each missing one.
std::vector<engine::Node*> getWidgetByName(engine::Node& parent, const std::vector<std::string>& names);

// The widget with opacity cascading to all its descendants and its anchor moved to its
// centre; nullptr (and a console line) when it is missing.
engine::Node* getFormatWidget(engine::Node* parent, const WidgetPath& path);

engine::Vec2 size_2_point(engine::Size size, double scale = 1);
// Moves the anchor to the centre without moving the node on screen (by the X scale, which
// stands for both axes).
void adjustAnchorPointToCenter(engine::Node& node);
// The node's children follow its opacity; with allChildren, every descendant's do too.
void setCascadeOpacityEnabled(engine::Node& node, bool allChildren = false);
