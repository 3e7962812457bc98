/*
 * Moves an inner panel behind a clipped view, either under the finger or by timed motions. Touches
 * reach it directly through onTouch or from child widgets through interceptTouch, and both feed
 * begin, drag and release. Drags and motions go through moveTo, which applies the bounce rule and
 * tells the listener, while jumps set the position directly. A new touch, jump or motion first
 * stops the running motion, so at most one scheduled entry moves the content at a time.
 */
#include "platform/ui/ScrollView.h"

#include "platform/engine/Director.h"
#include "platform/engine/Touch.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

// Positions within this distance of an edge count as on it, so rounding in the arithmetic neither
// starts a bounce nor hides an arrival.
constexpr double kEdgeEpsilon = 1e-9;

// Slows down towards the end: 1 - (1 - t)^3.
double attenuate(double t) {
    // Halfway through the time, t = 0.5 gives 1 - 0.125 = 0.875 of the distance.
    const double u = 1 - t;
    return 1 - u * u * u;
}

} // namespace

std::shared_ptr<ScrollView> ScrollView::create(engine::Size viewSize) {
    auto v = std::make_shared<ScrollView>();
    v->setContentSize(viewSize);
    return v;
}

ScrollView::ScrollView() : ScrollView(WidgetKind::ScrollView) {}

// The inner panel is made in the initializer list because the size and range methods read it
// without a null check; it is never replaced later.
ScrollView::ScrollView(WidgetKind kind) : Panel(kind), inner_(Panel::create()) {
    setTouchEnabled(true);
    setClippingEnabled(true);
    addChild(inner_);
}

// Passing the inner panel its own size again makes it grow to a larger view and brings its
// position back into the new range.
void ScrollView::onSizeChanged() {
    Panel::onSizeChanged();
    setInnerContainerSize(inner_->contentSize());
}

// Ends the scheduled entry, whose callback holds a plain this, and forgets any touch in progress
// without telling the listener.
void ScrollView::onCleanup() {
    stopMotion();
    tracking_ = false;
    dragging_ = false;
}

void ScrollView::setInnerContainerSize(engine::Size size) {
    const engine::Size view = contentSize();
    const engine::Size before = inner_->contentSize();
    // The inner panel never gets smaller than the view, so minX and minY are at most 0 after this
    // call.
    const engine::Size after{std::max(size.width, view.width), std::max(size.height, view.height)};
    // The distance of the content's top from the view's top stays.
    const double fromTop = inner_->position().y + before.height - view.height;
    // Both the old height and the old position must be read before this line. With a view 100 high
    // and content 300 high at y = -200, fromTop is 0; growing to 400 gives y = 100 - 400 + 0 =
    // -300, still the top.
    inner_->setContentSize(after);
    inner_->setPosition(clampToRange({inner_->position().x, view.height - after.height + fromTop}));
}

double ScrollView::minX() const {
    return contentSize().width - inner_->contentSize().width;
}

double ScrollView::minY() const {
    return contentSize().height - inner_->contentSize().height;
}

// The lower bound is capped at 0 because std::clamp needs low <= high, which would fail while the
// inner panel is smaller than the view.
engine::Vec2 ScrollView::clampToRange(engine::Vec2 p) const {
    return {std::clamp(p.x, std::min(minX(), 0.0), 0.0), std::clamp(p.y, std::min(minY(), 0.0), 0.0)};
}

bool ScrollView::isEnterEdge() const {
    const engine::Vec2 p = inner_->position();
    const engine::Vec2 c = clampToRange(p);
    return std::abs(p.x - c.x) > kEdgeEpsilon || std::abs(p.y - c.y) > kEdgeEpsilon;
}

void ScrollView::tell(ScrollEvent event) {
    // The listener runs from a copy, so it may replace itself through addScrollListener while it
    // is being called. An empty one is skipped.
    if (ScrollListener listener = scrollListener_) {
        listener(*this, event);
    }
}

// The position is set before anything is told, so a listener reads the new place. Scrolling comes
// first, then the edges reached along the allowed direction.
void ScrollView::moveTo(engine::Vec2 p) {
    const engine::Vec2 before = inner_->position();
    if (!bounce_) {
        p = clampToRange(p);
    }
    // Without bounce, pulling on at an edge clamps back to the same point and ends here, with no
    // Scrolling told.
    if (p == before) {
        return;
    }
    inner_->setPosition(p);
    // A listener may drop the last outside reference to the view; this one keeps it alive for the
    // remaining calls in this method.
    engine::NodePtr keep = shared_from_this();
    tell(ScrollEvent::Scrolling);
    // An arrival needs the old position off the edge and the new one on it, so resting there is
    // not told again. Crossing an edge at 0 from -5 to 5 in one step is no arrival. When the
    // content just fits, minY is 0 and one move back to it tells both top and bottom.
    const auto arrived = [](double was, double now, double edge) {
        return std::abs(now - edge) <= kEdgeEpsilon && std::abs(was - edge) > kEdgeEpsilon;
    };
    if (direction_ != ScrollDirection::Horizontal) {
        if (arrived(before.y, p.y, minY())) {
            tell(ScrollEvent::ScrollToTop);
        }
        if (arrived(before.y, p.y, 0)) {
            tell(ScrollEvent::ScrollToBottom);
        }
    }
    if (direction_ != ScrollDirection::Vertical) {
        if (arrived(before.x, p.x, 0)) {
            tell(ScrollEvent::ScrollToLeft);
        }
        if (arrived(before.x, p.x, minX())) {
            tell(ScrollEvent::ScrollToRight);
        }
    }
}

// Stopping the motion first lets the finger catch content that is still scrolling or bouncing.
void ScrollView::begin(const engine::Touch&) {
    stopMotion();
    tracking_ = true;
    dragging_ = false;
    tell(ScrollEvent::DragBegan);
}

void ScrollView::drag(const engine::Touch& touch) {
    engine::Vec2 from;
    engine::Vec2 to;
    // Both points are converted into the view's space, so the step is measured in the same units
    // as the inner panel's position. If either conversion fails, the move is ignored.
    if (!convertToNodeSpace(touch.previous, from) || !convertToNodeSpace(touch.location, to)) {
        return;
    }
    engine::Vec2 delta = to - from;
    if (direction_ == ScrollDirection::Vertical) {
        delta.x = 0;
    } else if (direction_ == ScrollDirection::Horizontal) {
        delta.y = 0;
    }
    if (delta == engine::Vec2{}) {
        return;
    }
    moveTo(inner_->position() + delta);
    tell(ScrollEvent::DragMoved);
}

void ScrollView::release() {
    // The flags are cleared before DragEnded is told, so a listener already sees isDragging as
    // false; the copy remembers whether there was a drag to end.
    const bool dragged = dragging_;
    tracking_ = false;
    dragging_ = false;
    if (dragged) {
        tell(ScrollEvent::DragEnded);
    }
    settle();
}

void ScrollView::settle() {
    if (isEnterEdge()) {
        // The target is the nearest point in range: at y = 30 with a range of -200 to 0, the
        // content springs back to 0.
        startMotion(clampToRange(inner_->position()), kBounceTime, true, Motion::Bounce);
    }
}

void ScrollView::onTouch(engine::TouchPhase phase, const engine::Touch& touch) {
    switch (phase) {
    case engine::TouchPhase::Began:
        // A touch on the view itself drags at once.
        begin(touch);
        // Set after begin, which clears it. A touch on the view itself therefore tells DragEnded
        // when lifted even if it never moved.
        dragging_ = true;
        break;
    case engine::TouchPhase::Moved:
        if (tracking_) {
            dragging_ = true;
            drag(touch);
        }
        break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Cancelled:
        if (tracking_) {
            release();
        }
        break;
    }
}

void ScrollView::interceptTouch(engine::Node& sender, engine::TouchPhase phase, const engine::Touch& touch) {
    switch (phase) {
    case engine::TouchPhase::Began:
        begin(touch);
        break;
    case engine::TouchPhase::Moved: {
        if (!tracking_ || dragging_) {
            break;
        }
        // Measured from where the touch began, so slow small steps add up. Exactly 8 still belongs
        // to the widget; with both directions allowed, 6 across and 6 up give about 8.49 and start
        // a drag.
        const engine::Vec2 moved = touch.location - touch.start;
        const double along = direction_ == ScrollDirection::Vertical     ? std::abs(moved.y)
                             : direction_ == ScrollDirection::Horizontal ? std::abs(moved.x)
                                                                         : std::hypot(moved.x, moved.y);
        if (along > kDragThreshold) {
            // Set before the transfer, so a Cancelled that arrives here during it leaves tracking_
            // on and the drag can continue through onTouch.
            dragging_ = true;
            engine::director().touch().transferTouch(sender, *this);
            // Only the latest step moves the content: with the touch starting at 0, last at 6 and
            // now at 10, it moves by 4, not 10.
            drag(touch);
        }
        break;
    }
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Cancelled:
        // The widget kept the touch: a tap, not a drag.
        if (tracking_ && !dragging_) {
            tracking_ = false;
        }
        break;
    }
}

// The point is used as given, without clamping, so callers pass one inside the range.
void ScrollView::jumpTo(engine::Vec2 p) {
    stopMotion();
    inner_->setPosition(p);
}

void ScrollView::jumpToTop() {
    jumpTo({inner_->position().x, minY()});
}

void ScrollView::jumpToBottom() {
    jumpTo({inner_->position().x, 0});
}

void ScrollView::jumpToLeft() {
    jumpTo({0, inner_->position().y});
}

void ScrollView::jumpToRight() {
    jumpTo({minX(), inner_->position().y});
}

void ScrollView::jumpToPercentVertical(double percent) {
    // The vertical range runs backwards, from minY at 0 percent to 0 at 100. With minY = -200, 25
    // percent gives -200 * 0.75 = -150.
    jumpTo({inner_->position().x, minY() * (1 - clampPercent(percent) / 100)});
}

void ScrollView::jumpToPercentHorizontal(double percent) {
    // The horizontal range starts at 0, so with minX = -200, 25 percent gives -50.
    jumpTo({minX() * clampPercent(percent) / 100, inner_->position().y});
}

void ScrollView::scrollToTop(double seconds, bool attenuated) {
    scrollToPercentVertical(0, seconds, attenuated);
}

void ScrollView::scrollToBottom(double seconds, bool attenuated) {
    scrollToPercentVertical(100, seconds, attenuated);
}

void ScrollView::scrollToPercentVertical(double percent, double seconds, bool attenuated) {
    startMotion({inner_->position().x, minY() * (1 - clampPercent(percent) / 100)}, seconds, attenuated,
                Motion::Scroll);
}

void ScrollView::scrollToPercentHorizontal(double percent, double seconds, bool attenuated) {
    startMotion({minX() * clampPercent(percent) / 100, inner_->position().y}, seconds, attenuated,
                Motion::Scroll);
}

void ScrollView::startMotion(engine::Vec2 target, double seconds, bool attenuated, Motion motion) {
    stopMotion();
    motion_ = motion;
    motionFrom_ = inner_->position();
    motionTo_ = target;
    motionTime_ = seconds > 0 ? seconds : 0;
    motionElapsed_ = 0;
    motionAttenuated_ = attenuated;
    // With no time to spend, the motion lands within this call and still tells its events, unlike
    // a jump.
    if (motionTime_ == 0) {
        advanceMotion(0);
        return;
    }
    autoEntry_ = schedule([this](double dt) { advanceMotion(dt); });
}

void ScrollView::stopMotion() {
    if (autoEntry_ != 0) {
        unschedule(autoEntry_);
        autoEntry_ = 0;
    }
}

void ScrollView::advanceMotion(double dt) {
    motionElapsed_ += dt;
    // A time of 0 counts as done at once, which also keeps the division below from dividing by
    // zero.
    const bool done = motionElapsed_ >= motionTime_ - 1e-9;
    const double t = done ? 1 : motionElapsed_ / motionTime_;
    const double f = motionAttenuated_ ? attenuate(t) : t;
    // The last step uses the target itself, so rounding cannot leave the content just short of the
    // edge.
    const engine::Vec2 at = done ? motionTo_ : motionFrom_ + (motionTo_ - motionFrom_) * f;
    if (done) {
        // Stopped before the listener and onMotionEnded run, so a new motion started from there is
        // not cancelled by this one's end.
        stopMotion();
    }
    // A bounce may take the content back from past an edge, which moveTo would refuse
    // without bounce.
    const bool bounceWas = bounce_;
    bounce_ = true;
    moveTo(at);
    bounce_ = bounceWas;
    if (done) {
        onMotionEnded();
    }
    if (done && motion_ == Motion::Bounce) {
        // The side is read from the direction of return: with minY = -200, going from -230 up to
        // -200 is a top bounce, and from 30 down to 0 a bottom one.
        if (motionFrom_.y < motionTo_.y - kEdgeEpsilon) {
            tell(ScrollEvent::BounceTop);
        } else if (motionFrom_.y > motionTo_.y + kEdgeEpsilon) {
            tell(ScrollEvent::BounceBottom);
        }
        if (motionFrom_.x > motionTo_.x + kEdgeEpsilon) {
            tell(ScrollEvent::BounceLeft);
        } else if (motionFrom_.x < motionTo_.x - kEdgeEpsilon) {
            tell(ScrollEvent::BounceRight);
        }
    }
}

} // namespace ui
