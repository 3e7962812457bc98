/*
 * Implements the scene tree: ownership of children, the enter, exit and cleanup cycle, transforms,
 * inherited opacity and colour, and shortcuts to the director's services. A parent holds its
 * children by shared pointer, while a child's plain pointer back is set by insertChild and cleared
 * by takeChild or the parent's destructor. Joining a running parent enters the subtree; removal
 * exits it, cleans it up and leaves it with the director until release. Hooks may change the tree
 * during these steps, so the walks use copies of the child list.
 */
#include "platform/engine/Node.h"

#include "platform/engine/Director.h"
#include "platform/host/core/Log.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// One counter serves all nodes, so a later insertion has a higher number whichever parent it was
// made under.
std::uint64_t nextArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}

} // namespace

Node::Node() = default;

Node::~Node() {
    // Entries and actions that waited for this node to enter must not outlive it: another
    // node may come to live at the same address.
    if (waitingBindings_ > 0) {
        Director& d = director();
        d.scheduler().dropWaiting(*this);
        d.actionManager().dropWaiting(*this);
    }
    // Children that outlive us (someone else holds them) must not point back here.
    for (auto& child : children_) {
        child->parent_ = nullptr;
    }
}

void Node::addChild(NodePtr child, int localZOrder, int tag) {
    if (!child) {
        host::logLine("addChild: no child given");
        return;
    }
    if (child->parent_ != nullptr || child.get() == this) {
        host::logLine("addChild: the child already has a parent");
        return;
    }
    // Set before the insertion, which sorts by it.
    child->localZOrder_ = localZOrder;
    if (tag != kNoTag) {
        child->tag_ = tag;
    }
    Node& added = *child;
    insertChild(std::move(child));
    // running_ is already true inside this node's own onEnter, so a child added there enters at
    // once; the loop in enter then skips it.
    if (running_ && !added.running_) {
        added.enter();
    }
}

void Node::insertChild(NodePtr child) {
    child->arrival_ = nextArrival();
    child->parent_ = this;
    // Children stay sorted by z-order; a newcomer goes behind its equals.
    auto at = std::upper_bound(children_.begin(), children_.end(), child->localZOrder_,
                               [](int z, const NodePtr& c) { return z < c->localZOrder_; });
    children_.insert(at, std::move(child));
}

NodePtr Node::takeChild(Node& child) {
    auto it =
        std::find_if(children_.begin(), children_.end(), [&](const NodePtr& c) { return c.get() == &child; });
    if (it == children_.end()) {
        return nullptr;
    }
    NodePtr taken = std::move(*it);
    children_.erase(it);
    taken->parent_ = nullptr;
    return taken;
}

// Reinserting gives the node a new arrival number and puts it behind its equals, even when z is
// unchanged. It neither exits nor enters on the way. takeChild clears parent_, hence the copy in
// p.
void Node::setLocalZOrder(int z) {
    localZOrder_ = z;
    if (parent_ != nullptr) {
        Node* p = parent_;
        p->insertChild(p->takeChild(*this));
    }
}

void Node::removeChild(Node& child) {
    if (child.parent_ != this) {
        return;
    }
    // Keeps the child alive through the hooks below, which may drop other references to it. It is
    // taken out last, so onExit and onCleanup still find it under its parent.
    NodePtr keep = child.shared_from_this();
    if (child.running_) {
        child.exit();
    }
    child.cleanup();
    // The hooks may have moved the child already.
    if (child.parent_ == this) {
        director().keepUntilReleased(takeChild(child));
    }
}

void Node::removeChildByTag(int tag) {
    if (Node* child = childByTag(tag)) {
        removeChild(*child);
    }
}

void Node::removeAllChildren() {
    // removeChild erases from children_, so the loop needs a copy. A child that a hook has already
    // moved to another parent is left alone by removeChild's parent check.
    const std::vector<NodePtr> snapshot = children_;
    for (const auto& child : snapshot) {
        removeChild(*child);
    }
}

void Node::removeFromParent() {
    if (parent_ != nullptr) {
        parent_->removeChild(*this);
    }
}

// Unlike removeChild, this skips cleanup, so actions, scheduled entries and listeners are not
// dropped and the node can be added again with them. The caller needs its own shared pointer to
// keep the node beyond the director's release.
void Node::detachFromParent() {
    if (parent_ == nullptr) {
        return;
    }
    NodePtr keep = shared_from_this();
    if (running_) {
        exit();
    }
    if (parent_ != nullptr) {
        director().keepUntilReleased(parent_->takeChild(*this));
    }
}

// Looks at direct children, not deeper; of several matches the one lowest in z-order wins.
Node* Node::childByTag(int tag) const {
    for (const auto& c : children_) {
        if (c->tag_ == tag) {
            return c.get();
        }
    }
    return nullptr;
}

Node* Node::childByName(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) {
            return c.get();
        }
    }
    return nullptr;
}

bool Node::isVisibleWithAncestors() const {
    for (const Node* n = this; n != nullptr; n = n->parent_) {
        if (!n->visible_) {
            return false;
        }
    }
    return true;
}

// Scales, then rotates, then moves the anchor point onto position_. Positive angles turn clockwise
// with y up: at 90 degrees the x axis maps to (0, -1). An unrotated, unscaled node of 100 x 50
// with anchor (0.5, 0.5) at (200, 100) gets tx = 150 and ty = 75.
Affine Node::nodeToParentTransform() const {
    const double r = rotation_ * std::numbers::pi / 180;
    const double cs = std::cos(r);
    const double sn = std::sin(r);
    Affine t{cs * scaleX_, -sn * scaleX_, sn * scaleY_, cs * scaleY_, 0, 0};
    const double ax = anchor_.x * contentSize_.width;
    const double ay = anchor_.y * contentSize_.height;
    t.tx = position_.x - (t.a * ax + t.c * ay);
    t.ty = position_.y - (t.b * ax + t.d * ay);
    return t;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Each ancestor's transform goes on the left, so it applies after those below it. Nothing is
    // cached; the cost grows with depth.
    for (const Node* p = parent_; p != nullptr; p = p->parent_) {
        t = p->nodeToParentTransform() * t;
    }
    return t;
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return nodeToWorldTransform().apply(local);
}

// Fails when the node or an ancestor has a scale of 0, and then leaves local untouched.
bool Node::convertToNodeSpace(Vec2 world, Vec2& local) const {
    Affine inverse;
    if (!nodeToWorldTransform().invert(inverse)) {
        return false;
    }
    local = inverse.apply(world);
    return true;
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().apply(Rect{{0, 0}, contentSize_});
}

Rect Node::worldBoundingBox() const {
    return nodeToWorldTransform().apply(Rect{{0, 0}, contentSize_});
}

void Node::setOpacity(double opacity) {
    // NaN falls to 0 with the first test.
    opacity_ = !(opacity >= 0) ? 0 : std::min(opacity, 255.0);
}

// The walk ends at the first ancestor that does not cascade, which also shuts out those above it.
// A node at 128 under a cascading parent at 128 shows 128 * 128 / 255, about 64.25.
double Node::displayedOpacity() const {
    double shown = opacity_;
    for (const Node* p = parent_; p != nullptr && p->cascadeOpacity_; p = p->parent_) {
        shown = shown * p->opacity_ / 255;
    }
    return shown;
}

Color3 Node::displayedColor() const {
    unsigned r = color_.r;
    unsigned g = color_.g;
    unsigned b = color_.b;
    for (const Node* p = parent_; p != nullptr && p->cascadeColor_; p = p->parent_) {
        r = r * p->color_.r / 255;
        g = g * p->color_.g / 255;
        b = b * p->color_.b / 255;
    }
    return {static_cast<unsigned char>(r), static_cast<unsigned char>(g), static_cast<unsigned char>(b)};
}

void Node::enter() {
    // Set ahead of the hooks so that children they add enter straight away.
    running_ = true;
    // Adoption waits if no shared pointer holds this node; the bindings then stay waiting.
    if (waitingBindings_ > 0 && !weak_from_this().expired()) {
        Director& d = director();
        d.scheduler().adoptWaiting(*this);
        d.actionManager().adoptWaiting(*this);
    }
    didEnter();
    onEnter();
    const std::vector<NodePtr> snapshot = children_;
    for (const auto& child : snapshot) {
        // An earlier hook may have exited this node, moved the child or already entered it, so all
        // three are checked again.
        if (running_ && child->parent_ == this && !child->running_) {
            child->enter();
        }
    }
}

// Runs in the reverse sense of enter: children leave before their parent, and running_ stays true
// until onExit has returned.
void Node::exit() {
    const std::vector<NodePtr> snapshot = children_;
    for (const auto& child : snapshot) {
        if (child->parent_ == this && child->running_) {
            child->exit();
        }
    }
    onExit();
    running_ = false;
}

// Drops what the director's services hold for this node, then does the same down the subtree.
// Children are included whether running or not, since one that never entered can still have
// bindings waiting.
void Node::cleanup() {
    Director& d = director();
    d.actionManager().stopAllFor(this);
    d.scheduler().unscheduleAllFor(this);
    d.touch().removeListenersOwnedBy(this);
    d.keyboard().removeListenersOwnedBy(this);
    onCleanup();
    const std::vector<NodePtr> snapshot = children_;
    for (const auto& child : snapshot) {
        child->cleanup();
    }
}

ActionHandle Node::runAction(std::unique_ptr<Action> action) {
    return director().actionManager().run(*this, std::move(action));
}

void Node::stopAction(ActionHandle handle) {
    director().actionManager().stop(handle);
}
void Node::stopActionByTag(int tag) {
    director().actionManager().stopByTag(this, tag);
}
void Node::stopAllActions() {
    director().actionManager().stopAllFor(this);
}
std::size_t Node::numberOfRunningActions() const {
    return director().actionManager().countFor(this);
}

EntryHandle Node::schedule(std::function<void(double)> callback, double interval) {
    // Naming this node as the target is what lets unscheduleAll and cleanup find the entry again.
    return director().scheduler().schedule(std::move(callback), interval, ScheduleOptions{.target = this});
}

EntryHandle Node::scheduleOnce(std::function<void()> callback, double delay) {
    return director().scheduler().scheduleOnce(std::move(callback), delay, this);
}

void Node::unschedule(EntryHandle handle) {
    director().scheduler().unschedule(handle);
}
void Node::unscheduleAll() {
    director().scheduler().unscheduleAllFor(this);
}

// Testing in the node's own space makes a rotated node respond to its real outline, not to its
// larger bounding box. A node scaled to 0 is never hit.
bool Node::hitTest(Vec2 world) const {
    Vec2 local;
    if (!convertToNodeSpace(world, local)) {
        return false;
    }
    return Rect{{0, 0}, contentSize_}.contains(local);
}

void Node::interceptTouch(Node&, TouchPhase, const Touch&) {}

bool Node::clipContains(Vec2 world) const {
    // The inequality flips the answer for an inverted clip: a point inside the rectangle then
    // counts as outside.
    return clipRect().contains(world) != clipInverted();
}

void Node::draw(Renderer&, const DrawState&) const {}

// An empty path gives root itself; a null root or a name not found gives null.
Node* findByPath(Node* root, const std::vector<std::string>& names) {
    Node* node = root;
    for (const auto& name : names) {
        if (node == nullptr) {
            return nullptr;
        }
        node = node->childByName(name);
    }
    return node;
}

} // namespace engine
