/*
 * Ties a piece of work to its node: by weak handle when something already owns the node, otherwise
 * by address plus a count kept in the node until adopt or release takes it back.
 */
#include "platform/engine/NodeBinding.h"

#include <utility>

namespace engine {

NodeBinding::NodeBinding(Node& node) : key_(&node), handle_(node.weak_from_this()) {
    if (handle_.expired()) {
        waiting_ = true;
        ++node.waitingBindings_;
    }
}

// A moved binding takes the node's count along; the one left behind counts for nothing.
NodeBinding::NodeBinding(NodeBinding&& other) noexcept
    : key_(other.key_), handle_(std::move(other.handle_)), waiting_(std::exchange(other.waiting_, false)) {}

NodeBinding& NodeBinding::operator=(NodeBinding&& other) noexcept {
    if (this != &other) {
        // The overwritten binding gives its own count back first, or its node would go on counting
        // it.
        release();
        key_ = other.key_;
        handle_ = std::move(other.handle_);
        waiting_ = std::exchange(other.waiting_, false);
    }
    return *this;
}

void NodeBinding::adopt() {
    if (!waiting_) {
        return;
    }
    handle_ = key_->weak_from_this();
    release();
}

void NodeBinding::release() {
    if (waiting_) {
        waiting_ = false;
        --key_->waitingBindings_;
    }
}

} // namespace engine
