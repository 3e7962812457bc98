#pragma once

// Finding widgets by name. Names repeat in different subtrees, so a path is walked child by
// child: each name is a direct child of the node reached before it. A scroll view's (and a
// page view's) children are the children of its inner container, so paths walk through it.
// A path is a list of names or one text with the names joined by "/".

#include "platform/engine/Node.h"
#include "platform/engine/TestTouch.h"

#include <string>
#include <string_view>
#include <vector>

namespace ui {

// The direct child of that name (for a scroll view, in its inner container first).
engine::Node* childNamed(const engine::Node& parent, std::string_view name);
// The node at the end of the path, or nullptr at the first missing name; an empty path gives
// the root. `missing`, when given, receives the first name not found.
engine::Node* findPath(engine::Node* root, const std::vector<std::string>& names,
                       std::string* missing = nullptr);
engine::Node* findPath(engine::Node* root, std::string_view path, std::string* missing = nullptr);
// The first node of that name below the root, depth first in drawing order (the root itself
// is not looked at).
engine::Node* findFirstByName(engine::Node* root, std::string_view name);

std::vector<std::string> splitPath(std::string_view path);

template <class T>
T* findAs(engine::Node* root, std::string_view path) {
    return dynamic_cast<T*>(findPath(root, path));
}

// A test tap on the widget at the path, through the real dispatcher.
engine::TapResult tapPath(engine::Node* root, std::string_view path);

} // namespace ui
