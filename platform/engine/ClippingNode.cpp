/*
 * Switches clipping on at construction and works out the stencil's world rectangle afresh at each
 * call, so it follows both nodes as they move.
 */
#include "platform/engine/ClippingNode.h"

namespace engine {

ClippingNode::ClippingNode() {
    setClippingEnabled(true);
}

std::shared_ptr<ClippingNode> ClippingNode::create(NodePtr stencil) {
    auto c = std::make_shared<ClippingNode>();
    c->setStencil(std::move(stencil));
    return c;
}

Rect ClippingNode::clipRect() const {
    if (!stencil_) {
        // Without a stencil nothing shows (and, inverted, everything does).
        return {};
    }
    // Applied right to left: stencil space, this node's space, world.
    const Affine world = nodeToWorldTransform() * stencil_->nodeToParentTransform();
    return world.apply(Rect{{0, 0}, stencil_->contentSize()});
}

} // namespace engine
