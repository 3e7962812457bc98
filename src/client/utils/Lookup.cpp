/*
 * Walks node trees by child name and prepares the nodes found for fading and scaling. The path
 * lookup goes down one level per name, while the getWidgetByName pair looks at direct children
 * only. The returned pointers are plain and own nothing.
 */
#include "client/utils/Lookup.h"

#include "client/utils/Console.h"
#include "platform/ui/WidgetLookup.h"

engine::Node* getwidget(engine::Node* root, const WidgetPath& path) {
    engine::Node* node = root;
    for (const std::string& name : path.names()) {
        // Stops on an absent root or after a miss in the round before, so one lookup reports at
        // most one missing child.
        if (node == nullptr) {
            return nullptr;
        }
        engine::Node* child = ui::childNamed(*node, name);
        if (child == nullptr) {
            echoError("getwidget: " + node->name() + " has no child " + name + " (path " + path.text() + ")");
        }
        node = child;
    }
    return node;
}

engine::Node* getWidgetByName(engine::Node& parent, std::string_view name) {
    return ui::childNamed(parent, name);
}

std::vector<engine::Node*> getWidgetByName(engine::Node& parent, const std::vector<std::string>& names) {
    std::vector<engine::Node*> found;
    found.reserve(names.size());
    for (const std::string& name : names) {
        engine::Node* child = ui::childNamed(parent, name);
        if (child == nullptr) {
            echoError("getWidgetByName: " + parent.name() + " has no child " + name);
        }
        // The null is stored as well, so that index i of the result belongs to names[i].
        found.push_back(child);
    }
    return found;
}

engine::Node* getFormatWidget(engine::Node* parent, const WidgetPath& path) {
    engine::Node* node = getwidget(parent, path);
    if (node == nullptr) {
        // A missing child gives two console lines, one from getwidget with the name that failed
        // and this one; an absent parent gives only this one.
        echoError("getFormatWidget: no widget " + path.text() + " under " +
                  (parent != nullptr ? parent->name() : std::string("nothing")));
        return nullptr;
    }
    setCascadeOpacityEnabled(*node, true);
    adjustAnchorPointToCenter(*node);
    return node;
}

engine::Vec2 size_2_point(engine::Size size, double scale) {
    return {size.width * scale, size.height * scale};
}

// Changing the anchor alone would shift the picture, so the position moves by the same distance.
// With anchor (0, 0), size 100 by 40 and scale 0.5 it moves by (25, 10); a node already centred
// does not move.
void adjustAnchorPointToCenter(engine::Node& node) {
    // Read before the new anchor is set, since the shift is measured from the old one.
    const engine::Vec2 anchor = node.anchorPoint();
    const engine::Size size = node.contentSize();
    const double scale = node.scaleX();
    node.setAnchorPoint({0.5, 0.5});
    node.setPosition(node.position() + engine::Vec2{(0.5 - anchor.x) * size.width * scale,
                                                    (0.5 - anchor.y) * size.height * scale});
}

void setCascadeOpacityEnabled(engine::Node& node, bool allChildren) {
    node.setCascadeOpacityEnabled(true);
    if (allChildren) {
        for (const engine::NodePtr& child : node.children()) {
            // Goes down the tree as it is now; children added later are not reached.
            setCascadeOpacityEnabled(*child, true);
        }
    }
}
