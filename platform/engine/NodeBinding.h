#pragma once

// The node that a scheduler entry or a running action belongs to. A node that nothing owns
// yet (the work was given to it in its constructor) has no handle to give: the binding then
// waits, keeping only the node's address, until the node enters the running scene and the
// owner adopts it. A node that dies with waiting bindings has their owners drop them, so
// that none outlives it (another node may come to live at the same address).

#include "platform/engine/Node.h"

namespace engine {

class NodeBinding {
public:
    // Bound to no node.
    NodeBinding() = default;
    explicit NodeBinding(Node& node);
    NodeBinding(NodeBinding&& other) noexcept;
    NodeBinding& operator=(NodeBinding&& other) noexcept;
    NodeBinding(const NodeBinding&) = delete;
    NodeBinding& operator=(const NodeBinding&) = delete;
    ~NodeBinding() = default;

    bool isBound() const { return key_ != nullptr; }
    // The node's address, to find the work bound to it; never dereferenced by callers.
    const Node* key() const { return key_; }
    bool isWaiting() const { return waiting_; }
    bool isWaitingFor(const Node& node) const { return waiting_ && key_ == &node; }
    // The node while it lives; nullptr while waiting or once it is gone.
    NodePtr lock() const { return handle_.lock(); }
    // Bound to a node that has died after it was adopted.
    bool isLost() const { return isBound() && !waiting_ && handle_.expired(); }

    // The node has entered and is owned: hold its handle from now on.
    void adopt();
    // The work ends: a waiting binding stops counting on its node (also while the node dies).
    void release();

private:
    Node* key_ = nullptr;
    NodeHandle handle_;
    bool waiting_ = false;
};

} // namespace engine
