#pragma once

// A clipping node: its descendants are drawn and hit only where its stencil covers (or,
// inverted, where it does not). Headlessly the stencil's region is its bounding rectangle;
// the alpha threshold is kept for the drawing backend.

#include "platform/engine/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    static std::shared_ptr<ClippingNode> create(NodePtr stencil = nullptr);

    ClippingNode();

    // The stencil is placed in this node's space but is not one of its children.
    const NodePtr& stencil() const { return stencil_; }
    void setStencil(NodePtr stencil) { stencil_ = std::move(stencil); }
    bool isInverted() const { return inverted_; }
    void setInverted(bool on) { inverted_ = on; }
    double alphaThreshold() const { return alphaThreshold_; }
    void setAlphaThreshold(double t) { alphaThreshold_ = t; }

    Rect clipRect() const override;
    bool clipInverted() const override { return inverted_; }

private:
    NodePtr stencil_;
    bool inverted_ = false;
    double alphaThreshold_ = 1;
};

} // namespace engine
