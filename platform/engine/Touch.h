#pragma once

// Single-touch input. The dispatcher offers a touch first to raw listeners (by priority),
// then to the touch-enabled nodes of the running scene, front to back. See docs/engine.md.

#include "platform/engine/Node.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

struct Touch {
    Vec2 start;
    Vec2 previous;
    Vec2 location;
};

using ListenerId = std::uint64_t;

// A listener that is not a node's: it sees touches before the nodes do.
struct RawTouchListener {
    // Lower priorities are asked first; equal ones in the order they were added.
    int priority = 0;
    // A claiming listener that swallows keeps the touch from everything after it.
    bool swallow = false;
    // Returns whether the listener claims the touch; only claimed touches report the rest.
    std::function<bool(const Touch&)> began;
    std::function<void(const Touch&)> moved;
    std::function<void(const Touch&)> ended;
    std::function<void(const Touch&)> cancelled;
};

class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // With an owner, the listener hears touches only while the owner is running, and goes
    // when the owner is cleaned up or destroyed.
    ListenerId addRawListener(RawTouchListener listener, Node* owner = nullptr);
    void removeRawListener(ListenerId id);
    void removeListenersOwnedBy(const Node* owner);

    // Points are in design units, origin at the lower left. A second touch while one is
    // down is ignored (single touch).
    void touchBegan(Vec2 point);
    void touchMoved(Vec2 point);
    void touchEnded(Vec2 point);
    void touchCancelled();
    bool isTouching() const { return touching_; }
    // Whether the node takes part in the touch that is down.
    bool claims(const Node& node) const;
    // Ends a node's part in the current touch with a Cancelled phase (scroll views take
    // over a touch from the button under the finger this way).
    void cancelTouchFor(Node& node);
    // Hands the node's part in the current touch to another node: `from` gets Cancelled and
    // `to` gets the phases that follow (a scroll view takes over a drag that began on a
    // button inside it). Nothing happens when `from` does not take part in the touch.
    void transferTouch(Node& from, Node& to);
    // Whether a world point hits the node as the dispatcher sees it: running, visible with
    // its ancestors, inside every clipping ancestor, and inside the node's own hit test.
    static bool reaches(const Node& node, Vec2 point);
    void clear();

private:
    struct Raw;
    void collect(Node& node);
    void deliver(Node& node, TouchPhase phase);

    std::vector<Raw> raw_;
    std::vector<NodeHandle> candidates_;
    std::vector<NodeHandle> claimedNodes_;
    std::vector<ListenerId> claimedRaw_;
    Touch touch_;
    bool touching_ = false;
    ListenerId nextId_ = 1;
};

} // namespace engine
