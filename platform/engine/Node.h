#pragma once

// The node tree. A node has a parent and ordered children, a tag and a name, a transform,
// opacity and colour, visibility, and the hooks run when it enters or leaves the running
// scene. Nodes are reference-counted and always created with std::make_shared: the tree owns
// its children, everything else holds weak handles (NodeHandle). See docs/engine.md.

#include "platform/engine/Geometry.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Action;
class Node;
class Renderer;
struct DrawState;
struct Touch;

using NodePtr = std::shared_ptr<Node>;
using NodeHandle = std::weak_ptr<Node>;
using ActionHandle = std::uint64_t;
using EntryHandle = std::uint64_t;

enum class TouchPhase { Began, Moved, Ended, Cancelled };
using TouchCallback = std::function<void(Node& node, TouchPhase phase, const Touch& touch)>;

class Node : public std::enable_shared_from_this<Node> {
public:
    static constexpr int kNoTag = -1;

    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- tree ---
    // A child that already has a parent is refused with a log line.
    void addChild(NodePtr child, int localZOrder = 0, int tag = kNoTag);
    // Removal for good: the child leaves the running scene (onExit), is cleaned up (its
    // actions and entries end, onCleanup runs) and the tree lets go of it. The director keeps
    // removed nodes until the current step or input dispatch ends (or, outside them, until
    // the end of the next step), so a node removed inside its own callback outlives it.
    void removeChild(Node& child);
    void removeChildByTag(int tag);
    void removeAllChildren();
    void removeFromParent();
    // Removal for reuse: the node leaves the running scene but keeps its actions and entries,
    // which wait until it is added again.
    void detachFromParent();

    Node* parent() const { return parent_; }
    // Children in drawing order: by local z-order, then by the order they were added.
    const std::vector<NodePtr>& children() const { return children_; }
    // The first child in drawing order with that tag or name, or nullptr.
    Node* childByTag(int tag) const;
    Node* childByName(std::string_view name) const;
    NodeHandle handle() { return weak_from_this(); }

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int localZOrder() const { return localZOrder_; }
    // Moves the node behind every sibling of the new z-order (as if added again).
    void setLocalZOrder(int z);

    // --- visibility ---
    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    // True when the node and every ancestor are visible.
    bool isVisibleWithAncestors() const;

    // --- transform ---
    Vec2 position() const { return position_; }
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(double x, double y) { position_ = {x, y}; }
    // Depth, for the depth-move action; drawing ignores it.
    double positionZ() const { return positionZ_; }
    void setPositionZ(double z) { positionZ_ = z; }
    Vec2 anchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Size contentSize() const { return contentSize_; }
    virtual void setContentSize(Size s) { contentSize_ = s; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    // The X scale; the two differ only after setScaleX/setScaleY.
    double scale() const { return scaleX_; }
    void setScale(double s) { scaleX_ = scaleY_ = s; }
    void setScaleX(double s) { scaleX_ = s; }
    void setScaleY(double s) { scaleY_ = s; }
    // Degrees, clockwise on screen.
    double rotation() const { return rotation_; }
    void setRotation(double degrees) { rotation_ = degrees; }

    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // Gives false (and leaves `local` alone) when the node's transform collapses space.
    bool convertToNodeSpace(Vec2 world, Vec2& local) const;
    // The content rectangle in the parent's space, and in world space.
    Rect boundingBox() const;
    Rect worldBoundingBox() const;

    // --- opacity and colour ---
    double opacity() const { return opacity_; }
    // Clamped to 0..255.
    void setOpacity(double opacity);
    Color3 color() const { return color_; }
    void setColor(Color3 c) { color_ = c; }
    // When enabled, the children's displayed opacity (colour) is multiplied by this node's.
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    double displayedOpacity() const;
    Color3 displayedColor() const;

    // --- life cycle ---
    // True while the node is part of the running scene.
    bool isRunning() const { return running_; }
    // Pauses this node's own actions, entries and armature movements (not its children's).
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // Whether this node's work may advance now: running and not paused.
    bool isActive() const { return running_ && !paused_; }

    // --- actions and entries bound to this node ---
    // Actions and entries given from a constructor wait until the node enters.
    ActionHandle runAction(std::unique_ptr<Action> action);
    void stopAction(ActionHandle handle);
    void stopActionByTag(int tag);
    void stopAllActions();
    std::size_t numberOfRunningActions() const;
    // An entry every `interval` seconds of scaled time (0: every step).
    EntryHandle schedule(std::function<void(double dt)> callback, double interval = 0);
    EntryHandle scheduleOnce(std::function<void()> callback, double delay);
    void unschedule(EntryHandle handle);
    void unscheduleAll();

    // --- touch ---
    // A touch-enabled node takes the touches that hit it (and swallows them unless told not to).
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchEnabled(bool on) { touchEnabled_ = on; }
    // The node's one touch listener; a new one replaces the old, an empty one removes it.
    void setTouchCallback(TouchCallback callback) { touchCallback_ = std::move(callback); }
    const TouchCallback& touchCallback() const { return touchCallback_; }
    bool swallowsTouches() const { return swallowTouches_; }
    void setSwallowTouches(bool on) { swallowTouches_ = on; }
    // When on, this node's touch phases are also offered to its ancestors' interceptTouch.
    bool propagatesTouches() const { return propagateTouches_; }
    void setPropagateTouches(bool on) { propagateTouches_ = on; }
    // Whether a world point hits this node; by default its content rectangle.
    virtual bool hitTest(Vec2 world) const;
    // A descendant that propagates touches reports its phases here (scroll views use it).
    virtual void interceptTouch(Node& sender, TouchPhase phase, const Touch& touch);

    // --- clipping ---
    // When on, descendants are drawn and hit only inside this node's content rectangle.
    bool isClippingEnabled() const { return clipping_; }
    void setClippingEnabled(bool on) { clipping_ = on; }
    // Whether a world point lies inside the region this node clips its descendants to.
    virtual bool clipContains(Vec2 world) const;
    virtual Rect clipRect() const { return worldBoundingBox(); }
    // An inverted clip keeps the outside of the region instead.
    virtual bool clipInverted() const { return false; }

    // --- drawing ---
    // What this node itself draws; plain nodes draw nothing.
    virtual void draw(Renderer& renderer, const DrawState& state) const;

    std::any& userData() { return userData_; }

protected:
    // User hooks: entering the running scene, leaving it, and being removed for good.
    virtual void onEnter() {}
    virtual void onExit() {}
    virtual void onCleanup() {}
    // Engine hook for node kinds that keep their own per-step work (armatures, particles);
    // runs before onEnter.
    virtual void didEnter() {}

private:
    friend class Director;
    friend class NodeBinding;

    void enter();
    void exit();
    void cleanup();
    void insertChild(NodePtr child);
    NodePtr takeChild(Node& child);

    Node* parent_ = nullptr;
    std::vector<NodePtr> children_;
    std::uint64_t arrival_ = 0;
    int localZOrder_ = 0;
    int tag_ = kNoTag;
    std::string name_;
    bool visible_ = true;
    bool running_ = false;
    bool paused_ = false;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    bool touchEnabled_ = false;
    bool swallowTouches_ = true;
    bool propagateTouches_ = false;
    bool clipping_ = false;
    // Entries and actions given to this node before anything owned it (see NodeBinding).
    int waitingBindings_ = 0;
    Vec2 position_;
    double positionZ_ = 0;
    Vec2 anchor_;
    Size contentSize_;
    double scaleX_ = 1;
    double scaleY_ = 1;
    double rotation_ = 0;
    double opacity_ = 255;
    Color3 color_;
    TouchCallback touchCallback_;
    std::any userData_;
};

// The node reached from `root` by the given child names, each a direct child of the node
// reached before it; nullptr at the first missing name. No names give the root itself.
Node* findByPath(Node* root, const std::vector<std::string>& names);

} // namespace engine
