/*
 * Routes one touch at a time, first to raw listeners and then to nodes of the running scene. The
 * touch-down decides who takes part: raw listeners claim by returning true, and touch-enabled
 * nodes under the point claim from front to back until one swallows. Moves, the lift and a cancel
 * go to the claimants, not to whatever lies under the finger by then. Callbacks may remove nodes
 * and listeners, so claims are kept as ids and weak handles and looked up again before each
 * delivery.
 */
#include "platform/engine/Touch.h"

#include "platform/engine/Director.h"

#include <algorithm>

namespace engine {

struct TouchDispatcher::Raw {
    ListenerId id = 0;
    // Shared so that a listener removed while it runs stays alive until it returns.
    std::shared_ptr<RawTouchListener> listener;
    // Tells a listener without an owner, which always listens, from one whose owner is gone, which
    // must stay silent.
    bool owned = false;
    // Only compared, never dereferenced, so an owner's listeners can still be found once its weak
    // handle has expired.
    const Node* ownerKey = nullptr;
    NodeHandle owner;

    bool listening() const {
        if (!owned) {
            return true;
        }
        NodePtr o = owner.lock();
        return o && o->isRunning();
    }
};

TouchDispatcher::TouchDispatcher() = default;
TouchDispatcher::~TouchDispatcher() = default;

// Lower priority values hear the touch first: with 0, 0 and 5 registered, a new 0 is inserted at
// index 2, before the 5.
ListenerId TouchDispatcher::addRawListener(RawTouchListener listener, Node* owner) {
    Raw raw;
    raw.id = nextId_++;
    raw.listener = std::make_shared<RawTouchListener>(std::move(listener));
    if (owner != nullptr) {
        raw.owned = true;
        raw.ownerKey = owner;
        raw.owner = owner->weak_from_this();
    }
    // Sorted by priority; a newcomer goes behind its equals.
    auto at = std::upper_bound(raw_.begin(), raw_.end(), raw.listener->priority,
                               [](int p, const Raw& r) { return p < r.listener->priority; });
    const ListenerId id = raw.id;
    raw_.insert(at, std::move(raw));
    return id;
}

void TouchDispatcher::removeRawListener(ListenerId id) {
    std::erase_if(raw_, [id](const Raw& r) { return r.id == id; });
}

void TouchDispatcher::removeListenersOwnedBy(const Node* owner) {
    std::erase_if(raw_, [owner](const Raw& r) { return r.owned && r.ownerKey == owner; });
}

bool TouchDispatcher::reaches(const Node& node, Vec2 point) {
    if (!node.isRunning() || !node.isVisibleWithAncestors() || !node.hitTest(point)) {
        return false;
    }
    // A node scrolled out of a clipping ancestor's area must not be hit there, even though its own
    // bounds contain the point.
    for (const Node* p = node.parent(); p != nullptr; p = p->parent()) {
        if (p->isClippingEnabled() && !p->clipContains(point)) {
            return false;
        }
    }
    return true;
}

// Front to back: the reverse of drawing order.
void TouchDispatcher::collect(Node& node) {
    // A hidden node takes its whole subtree out of the candidates.
    if (!node.isVisible()) {
        return;
    }
    const auto& children = node.children();
    std::size_t i = children.size();
    // Relies on the children being sorted by ascending z-order. With children at -1, 0 and 2, the
    // candidates come out as 2, 0, the node itself, then -1.
    for (; i > 0 && children[i - 1]->localZOrder() >= 0; --i) {
        collect(*children[i - 1]);
    }
    if (node.isTouchEnabled()) {
        candidates_.push_back(node.weak_from_this());
    }
    for (; i > 0; --i) {
        collect(*children[i - 1]);
    }
}

void TouchDispatcher::deliver(Node& node, TouchPhase phase) {
    // Copied: the callback may replace itself.
    if (TouchCallback callback = node.touchCallback()) {
        callback(node, phase, touch_);
    }
    if (!node.propagatesTouches()) {
        return;
    }
    // Touch-enabled ancestors see the touch through interceptTouch, nearest first, up to and
    // including the first one that does not propagate. Ancestors that are not touch-enabled are
    // passed over and do not stop the walk.
    for (Node* p = node.parent(); p != nullptr; p = p->parent()) {
        if (p->isTouchEnabled()) {
            p->interceptTouch(node, phase, touch_);
            if (!p->propagatesTouches()) {
                break;
            }
        }
    }
}

void TouchDispatcher::touchBegan(Vec2 point) {
    // A second touch-down is ignored until the current touch ends, is cancelled or is cleared.
    if (touching_) {
        return;
    }
    Director::ReleaseScope scope(director());
    touching_ = true;
    // All points start equal, so the first move reports the touch-down point as its previous
    // location: down at (10, 10), then a move to (15, 10), gives previous (10, 10).
    touch_ = {point, point, point};
    claimedNodes_.clear();
    claimedRaw_.clear();

    // Listeners added while this runs hear the next touch.
    const std::vector<Raw> raws = raw_;
    for (const Raw& r : raws) {
        // The copy still holds listeners that an earlier callback removed, so each is checked
        // against the live list.
        const bool removed =
            std::none_of(raw_.begin(), raw_.end(), [&](const Raw& x) { return x.id == r.id; });
        if (removed || !r.listening() || !r.listener->began) {
            continue;
        }
        if (r.listener->began(touch_)) {
            claimedRaw_.push_back(r.id);
            if (r.listener->swallow) {
                // No node sees this touch, but it stays active, so the raw listeners that claimed
                // it still get its moves and its end.
                return;
            }
        }
    }

    Scene* scene = director().runningScene();
    if (scene == nullptr) {
        return;
    }
    candidates_.clear();
    collect(*scene);
    // Walked by index, with the size read each time, because a callback may call clear() and empty
    // the list. The conditions are tested anew for each node, since an earlier callback may have
    // hidden or disabled it.
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
        NodePtr node = candidates_[i].lock();
        if (!node || !node->isTouchEnabled() || !reaches(*node, point)) {
            continue;
        }
        // Claimed before delivery, so that the Began callback can already give the touch away:
        // transferTouch does nothing for a node without a claim.
        claimedNodes_.push_back(node);
        deliver(*node, TouchPhase::Began);
        if (node->swallowsTouches()) {
            break;
        }
    }
}

void TouchDispatcher::touchMoved(Vec2 point) {
    if (!touching_) {
        return;
    }
    Director::ReleaseScope scope(director());
    touch_.previous = touch_.location;
    touch_.location = point;
    // Copied, because callbacks can change the claims through cancelTouchFor or transferTouch
    // while the loop runs.
    const std::vector<ListenerId> raws = claimedRaw_;
    for (ListenerId id : raws) {
        auto it = std::find_if(raw_.begin(), raw_.end(), [id](const Raw& r) { return r.id == id; });
        if (it != raw_.end() && it->listening() && it->listener->moved) {
            std::shared_ptr<RawTouchListener> keep = it->listener;
            keep->moved(touch_);
        }
    }
    const std::vector<NodeHandle> nodes = claimedNodes_;
    for (const auto& handle : nodes) {
        if (NodePtr node = handle.lock(); node && node->isRunning()) {
            deliver(*node, TouchPhase::Moved);
        }
    }
}

void TouchDispatcher::touchEnded(Vec2 point) {
    if (!touching_) {
        return;
    }
    Director::ReleaseScope scope(director());
    touch_.previous = touch_.location;
    touch_.location = point;
    // The touch is closed and its claims are taken out before any callback runs, so claims() is
    // already false during Ended and a callback may begin a new touch.
    touching_ = false;
    const std::vector<ListenerId> raws = std::move(claimedRaw_);
    const std::vector<NodeHandle> nodes = std::move(claimedNodes_);
    claimedRaw_.clear();
    claimedNodes_.clear();
    for (ListenerId id : raws) {
        auto it = std::find_if(raw_.begin(), raw_.end(), [id](const Raw& r) { return r.id == id; });
        if (it != raw_.end() && it->listening() && it->listener->ended) {
            std::shared_ptr<RawTouchListener> keep = it->listener;
            keep->ended(touch_);
        }
    }
    for (const auto& handle : nodes) {
        NodePtr node = handle.lock();
        if (!node || !node->isRunning()) {
            continue;
        }
        // A lift outside the node (or after it was hidden) is a cancel, not a tap.
        deliver(*node, reaches(*node, point) ? TouchPhase::Ended : TouchPhase::Cancelled);
    }
}

void TouchDispatcher::touchCancelled() {
    if (!touching_) {
        return;
    }
    Director::ReleaseScope scope(director());
    touching_ = false;
    const std::vector<ListenerId> raws = std::move(claimedRaw_);
    const std::vector<NodeHandle> nodes = std::move(claimedNodes_);
    claimedRaw_.clear();
    claimedNodes_.clear();
    for (ListenerId id : raws) {
        auto it = std::find_if(raw_.begin(), raw_.end(), [id](const Raw& r) { return r.id == id; });
        // Unlike for moves and the lift, the owner need not be running for a raw listener to hear
        // the cancel.
        if (it != raw_.end() && it->listener->cancelled) {
            std::shared_ptr<RawTouchListener> keep = it->listener;
            keep->cancelled(touch_);
        }
    }
    for (const auto& handle : nodes) {
        if (NodePtr node = handle.lock(); node && node->isRunning()) {
            deliver(*node, TouchPhase::Cancelled);
        }
    }
}

bool TouchDispatcher::claims(const Node& node) const {
    return std::any_of(claimedNodes_.begin(), claimedNodes_.end(),
                       [&](const NodeHandle& h) { return h.lock().get() == &node; });
}

void TouchDispatcher::cancelTouchFor(Node& node) {
    auto it = std::find_if(claimedNodes_.begin(), claimedNodes_.end(),
                           [&](const NodeHandle& h) { return h.lock().get() == &node; });
    if (it == claimedNodes_.end()) {
        return;
    }
    // Erased before the callback, so a nested call for the same node finds no claim and does not
    // cancel twice. Only the node's own callback is told; its ancestors are not.
    claimedNodes_.erase(it);
    if (TouchCallback callback = node.touchCallback()) {
        callback(node, TouchPhase::Cancelled, touch_);
    }
}

void TouchDispatcher::transferTouch(Node& from, Node& to) {
    if (&from == &to || !claims(from)) {
        return;
    }
    // The check keeps a node from being listed twice, which would deliver each phase to it twice.
    // The new holder gets no Began; its first event is the next move, lift or cancel.
    if (!claims(to)) {
        claimedNodes_.push_back(to.weak_from_this());
    }
    cancelTouchFor(from);
}

// Ends a touch in progress silently: no claimant gets a cancel, and a later move or lift is
// ignored.
void TouchDispatcher::clear() {
    raw_.clear();
    candidates_.clear();
    claimedNodes_.clear();
    claimedRaw_.clear();
    touching_ = false;
}

} // namespace engine
