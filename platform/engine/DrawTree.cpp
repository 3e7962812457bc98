/*
 * Draws a node and its subtree by recursion, carrying the world transform, opacity and colour down
 * from parent to child. drawTree first works out what the root inherits from its own parent, so a
 * subtree drawn alone still gets its ancestors' placement and tint. visit then combines the
 * inherited values with the node's own and hands the result to the renderer.
 */
#include "platform/engine/DrawTree.h"

#include "platform/engine/Node.h"

namespace engine {
namespace {

// Rounds down per channel: 200 under 128 gives 200 * 128 / 255 = 100. White leaves the other
// colour unchanged.
Color3 tint(Color3 own, Color3 inherited) {
    return {static_cast<unsigned char>(unsigned{own.r} * inherited.r / 255),
            static_cast<unsigned char>(unsigned{own.g} * inherited.g / 255),
            static_cast<unsigned char>(unsigned{own.b} * inherited.b / 255)};
}

void visit(const Node& node, Renderer& renderer, const Affine& parentWorld, double inheritedOpacity,
           Color3 inheritedColor) {
    if (!node.isVisible()) {
        return;
    }
    const DrawState state{parentWorld * node.nodeToParentTransform(), node.opacity() * inheritedOpacity / 255,
                          tint(node.color(), inheritedColor)};
    // A node that does not cascade has its children start afresh from 255 and white, whatever it
    // inherited itself.
    const double childOpacity = node.isCascadeOpacityEnabled() ? state.opacity : 255;
    const Color3 childColor = node.isCascadeColorEnabled() ? state.color : Color3{};
    const bool clips = node.isClippingEnabled();
    if (clips) {
        renderer.pushClip(node, node.clipRect(), node.clipInverted());
    }
    const auto& children = node.children();
    // One index serves both loops, which relies on children being sorted by z-order, as
    // Node::insertChild keeps them.
    std::size_t i = 0;
    for (; i < children.size() && children[i]->localZOrder() < 0; ++i) {
        visit(*children[i], renderer, state.world, childOpacity, childColor);
    }
    node.draw(renderer, state);
    for (; i < children.size(); ++i) {
        visit(*children[i], renderer, state.world, childOpacity, childColor);
    }
    if (clips) {
        renderer.popClip();
    }
}

} // namespace

void drawTree(const Node& root, Renderer& renderer, Size winSize) {
    renderer.beginFrame(winSize);
    const Node* parent = root.parent();
    const Affine base = parent != nullptr ? parent->nodeToWorldTransform() : Affine{};
    const double opacity =
        parent != nullptr && parent->isCascadeOpacityEnabled() ? parent->displayedOpacity() : 255;
    const Color3 color =
        parent != nullptr && parent->isCascadeColorEnabled() ? parent->displayedColor() : Color3{};
    visit(root, renderer, base, opacity, color);
    renderer.endFrame();
}

} // namespace engine
