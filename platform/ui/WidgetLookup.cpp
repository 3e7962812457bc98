/*
 * Resolves names to nodes in two ways: findPath descends exactly one level per name through
 * childNamed, while findFirstByName searches a whole subtree. Text paths are split first and then
 * take the same walk as lists, and tapPath taps the node where that walk ends. Results are
 * borrowed pointers into the tree.
 */
#include "platform/ui/WidgetLookup.h"

#include "platform/ui/ScrollView.h"

namespace ui {

engine::Node* childNamed(const engine::Node& parent, std::string_view name) {
    if (const auto* scroll = dynamic_cast<const ScrollView*>(&parent)) {
        if (engine::Node* inside = scroll->innerContainer().childByName(name)) {
            // An inner child wins over a direct child of the same name; the view's own children
            // are tried only when the container has no match.
            return inside;
        }
    }
    return parent.childByName(name);
}

engine::Node* findPath(engine::Node* root, const std::vector<std::string>& names, std::string* missing) {
    engine::Node* node = root;
    for (const auto& name : names) {
        // A null root makes the first name the missing one; with no names the root comes back as
        // it is, even when null.
        engine::Node* next = node != nullptr ? childNamed(*node, name) : nullptr;
        if (next == nullptr) {
            if (missing != nullptr) {
                *missing = name;
            }
            return nullptr;
        }
        node = next;
    }
    return node;
}

engine::Node* findPath(engine::Node* root, std::string_view path, std::string* missing) {
    return findPath(root, splitPath(path), missing);
}

engine::Node* findFirstByName(engine::Node* root, std::string_view name) {
    if (root == nullptr) {
        return nullptr;
    }
    for (const auto& child : root->children()) {
        if (child->name() == name) {
            return child.get();
        }
        // Searches the child's whole subtree before its next sibling, so a deep match in an
        // earlier branch beats a shallow one in a later branch.
        if (engine::Node* below = findFirstByName(child.get(), name)) {
            return below;
        }
    }
    return nullptr;
}

std::vector<std::string> splitPath(std::string_view path) {
    std::vector<std::string> names;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        // Empty names in the middle are kept: "a//b" gives "a", "", "b". A trailing slash adds
        // nothing, so "a/" gives just "a". Without a slash, substr takes the rest of the text.
        names.emplace_back(path.substr(0, slash));
        if (slash == std::string_view::npos) {
            break;
        }
        path.remove_prefix(slash + 1);
    }
    return names;
}

engine::TapResult tapPath(engine::Node* root, std::string_view path) {
    engine::Node* node = findPath(root, path);
    if (node == nullptr) {
        return {};
    }
    return engine::tapNode(*node);
}

} // namespace ui
