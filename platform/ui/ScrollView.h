#pragma once

// A scroll view: a clipping panel whose inner container (a panel at least as large as the
// view) moves under the finger. Positions are the inner container's, in the view's space:
// vertically from (view height - inner height) at the top to 0 at the bottom; horizontally
// from 0 at the left to (view width - inner width) at the right.
//
// A drag that begins on a widget inside the view is taken over from it once the finger has
// moved more than kDragThreshold along the view's direction (the widget gets Cancelled). With
// bounce on, the content can be pulled past its edges and springs back when the finger lifts
// (kBounceTime, eased out); without it, it stops at the edges. The listener hears:
//   DragBegan when a touch goes down in the view, DragMoved for every move that moves the
//   content, DragEnded when the finger lifts; Scrolling whenever the content moves (drag,
//   scrolling to a place, bouncing); ScrollToTop/Bottom/Left/Right when it arrives at an
//   edge; BounceTop/Bottom/Left/Right when it has sprung back to that edge.
// Jumps move the content at once and tell nothing. See docs/engine.md.

#include "platform/ui/Panel.h"

#include <functional>

namespace ui {

enum class ScrollDirection { Vertical, Horizontal, Both };

enum class ScrollEvent {
    ScrollToTop,
    ScrollToBottom,
    ScrollToLeft,
    ScrollToRight,
    Scrolling,
    BounceTop,
    BounceBottom,
    BounceLeft,
    BounceRight,
    DragBegan,
    DragMoved,
    DragEnded,
};

class ScrollView : public Panel {
public:
    using ScrollListener = std::function<void(ScrollView& view, ScrollEvent event)>;

    static constexpr double kDragThreshold = 8;
    static constexpr double kBounceTime = 0.3;

    static std::shared_ptr<ScrollView> create(engine::Size viewSize);

    ScrollView();

    // Children of the scrolled content go here.
    Panel& innerContainer() const { return *inner_; }
    engine::Size innerContainerSize() const { return inner_->contentSize(); }
    // Grown to at least the view's size; the content keeps its distance from the top.
    void setInnerContainerSize(engine::Size size);
    engine::Vec2 innerContainerPosition() const { return inner_->position(); }

    ScrollDirection direction() const { return direction_; }
    void setDirection(ScrollDirection d) { direction_ = d; }
    bool isBounceEnabled() const { return bounce_; }
    void setBounceEnabled(bool on) { bounce_ = on; }
    void addScrollListener(ScrollListener listener) { scrollListener_ = std::move(listener); }

    // Whether the content is pulled past one of its edges.
    bool isEnterEdge() const;
    bool isDragging() const { return dragging_; }
    bool isAutoScrolling() const { return autoEntry_ != 0; }

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // 0 is the top (left), 100 the bottom (right).
    void jumpToPercentVertical(double percent);
    void jumpToPercentHorizontal(double percent);
    // Moves the content there over `seconds`, slowing down towards the end when attenuated.
    void scrollToTop(double seconds, bool attenuated);
    void scrollToBottom(double seconds, bool attenuated);
    void scrollToPercentVertical(double percent, double seconds, bool attenuated);
    void scrollToPercentHorizontal(double percent, double seconds, bool attenuated);

    void interceptTouch(engine::Node& sender, engine::TouchPhase phase, const engine::Touch& touch) override;

protected:
    enum class Motion { Scroll, Bounce };

    explicit ScrollView(WidgetKind kind);
    void onTouch(engine::TouchPhase phase, const engine::Touch& touch) override;
    void onSizeChanged() override;
    void onCleanup() override;
    // Where the content goes when the finger lifts; by default it springs back inside.
    virtual void settle();
    // A motion (scrolling to a place, bouncing) has arrived.
    virtual void onMotionEnded() {}
    void startMotion(engine::Vec2 target, double seconds, bool attenuated, Motion motion);
    // Puts the content there at once, telling nothing.
    void jumpTo(engine::Vec2 p);
    engine::Vec2 clampToRange(engine::Vec2 p) const;

private:
    double minX() const;
    double minY() const;
    void begin(const engine::Touch& touch);
    void drag(const engine::Touch& touch);
    void release();
    void moveTo(engine::Vec2 p);
    void stopMotion();
    void advanceMotion(double dt);
    void tell(ScrollEvent event);

    std::shared_ptr<Panel> inner_;
    ScrollDirection direction_ = ScrollDirection::Vertical;
    bool bounce_ = true;
    bool tracking_ = false;
    bool dragging_ = false;
    ScrollListener scrollListener_;

    engine::EntryHandle autoEntry_ = 0;
    Motion motion_ = Motion::Scroll;
    engine::Vec2 motionFrom_;
    engine::Vec2 motionTo_;
    double motionTime_ = 0;
    double motionElapsed_ = 0;
    bool motionAttenuated_ = false;
};

using ScrollViewPtr = std::shared_ptr<ScrollView>;

} // namespace ui
