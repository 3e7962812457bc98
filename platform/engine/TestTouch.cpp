/*
 * Plays a complete tap on a node and tells whether the node had claimed the touch.
 */
#include "platform/engine/TestTouch.h"

#include "platform/engine/Director.h"

namespace engine {

TapResult tapNode(Node& node) {
    const Size size = node.contentSize();
    const Vec2 middle = node.convertToWorldSpace({size.width / 2, size.height / 2});
    TouchDispatcher& touch = director().touch();
    NodePtr keep = node.shared_from_this();
    touch.touchBegan(middle);
    // Asked before the lift, because touchEnded empties the list of claims that this looks
    // through.
    const bool reached = touch.claims(node);
    touch.touchEnded(middle);
    return {true, reached};
}

TapResult tapPath(Node* root, const std::vector<std::string>& names) {
    Node* node = findByPath(root, names);
    if (node == nullptr) {
        return {};
    }
    return tapNode(*node);
}

} // namespace engine
