/*
 * Changes node properties over a fixed duration. Most factories build a pair tween from three
 * functions that read the start, compute the end and write a value; curves, percentages and delays
 * have their own classes. Starting values are taken in begin, when the action starts on its node,
 * not when it is built. Each step then computes an absolute value from those stored ends and the
 * progress, so steps do not accumulate rounding errors.
 */
#include "platform/engine/ActionTweens.h"

#include "platform/engine/Node.h"
#include "platform/engine/Progressable.h"
#include "platform/host/core/Log.h"

#include <functional>

namespace engine {
namespace {

// Not clamped: progress below 0 or above 1 continues past the ends, which the overshooting easings
// rely on. From 10 to 30, progress 1.1 gives 32.
double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

// One tween of a pair of numbers: `read` takes the start at begin, `write` applies each step,
// and `end` maps the start to the end value.
class PairTween : public TimedAction {
public:
    using Read = std::function<Vec2(const Node&)>;
    using Write = std::function<void(Node&, Vec2)>;
    using End = std::function<Vec2(Vec2 start)>;

    PairTween(double duration, Read read, Write write, End end)
        : TimedAction(duration), read_(std::move(read)), write_(std::move(write)), end_(std::move(end)) {}

    // Writes an absolute value, so two tweens of the same property running together do not add up;
    // the later write wins.
    void update(double t) override { write_(*target(), {lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t)}); }

protected:
    // The end is computed once from the value found here. A move by 20 that starts at 10 aims for
    // 30, even if something else moves the node meanwhile.
    void begin(Node& node) override {
        from_ = read_(node);
        to_ = end_(from_);
    }

private:
    Read read_;
    Write write_;
    End end_;
    Vec2 from_;
    Vec2 to_;
};

TimedActionPtr positionTween(double duration, PairTween::End end) {
    return std::make_unique<PairTween>(
        duration, [](const Node& n) { return n.position(); }, [](Node& n, Vec2 p) { n.setPosition(p); },
        std::move(end));
}

TimedActionPtr scaleTween(double duration, PairTween::End end) {
    return std::make_unique<PairTween>(
        duration,
        [](const Node& n) {
            return Vec2{n.scaleX(), n.scaleY()};
        },
        [](Node& n, Vec2 s) {
            n.setScaleX(s.x);
            n.setScaleY(s.y);
        },
        std::move(end));
}

// Tweens of a single number use the pair tween's first half.
TimedActionPtr singleTween(double duration, std::function<double(const Node&)> read,
                           std::function<void(Node&, double)> write, std::function<double(double)> end) {
    // The second number stays 0 at both ends and is dropped on writing, so the caller's functions
    // see single numbers.
    return std::make_unique<PairTween>(
        duration,
        [read = std::move(read)](const Node& n) {
            return Vec2{read(n), 0};
        },
        [write = std::move(write)](Node& n, Vec2 v) { write(n, v.x); },
        [end = std::move(end)](Vec2 start) {
            return Vec2{end(start.x), 0};
        });
}

// Does nothing on each step; the duration held by the base class is what makes time pass.
class Delay : public TimedAction {
public:
    using TimedAction::TimedAction;
    void update(double) override {}

protected:
    void begin(Node&) override {}
};

class Bezier : public TimedAction {
public:
    Bezier(double duration, BezierConfig config) : TimedAction(duration), config_(config) {}

    // The weight of the starting point, u^3, is left out because its offset is zero. Halfway the
    // weights are 0.375, 0.375 and 0.125; at 1 the offset is exactly `end`.
    void update(double t) override {
        const double u = 1 - t;
        const double b1 = 3 * u * u * t;
        const double b2 = 3 * u * t * t;
        const double b3 = t * t * t;
        const Vec2 offset = config_.control1 * b1 + config_.control2 * b2 + config_.end * b3;
        target()->setPosition(start_ + offset);
    }

protected:
    void begin(Node& node) override { start_ = node.position(); }

private:
    BezierConfig config_;
    Vec2 start_;
};

// Moves a percentage from either the current or a given value, chosen by fromCurrent.
class Progress : public TimedAction {
public:
    Progress(double duration, bool fromCurrent, double from, double to)
        : TimedAction(duration), fromCurrent_(fromCurrent), from_(from), to_(to) {}

    void update(double t) override {
        if (bar_ != nullptr) {
            bar_->setPercentage(lerp(start_, to_, t));
        }
    }

protected:
    void begin(Node& node) override {
        // Looked up again at each start. When the cast fails the pointer is null and update skips
        // its work, but the action still lasts its full duration.
        bar_ = dynamic_cast<Progressable*>(&node);
        if (bar_ == nullptr) {
            host::logLine("progress tween: the target shows no percentage");
            return;
        }
        start_ = fromCurrent_ ? bar_->percentage() : from_;
    }

private:
    bool fromCurrent_;
    double from_;
    double to_;
    double start_ = 0;
    Progressable* bar_ = nullptr;
};

} // namespace

TimedActionPtr moveTo(double duration, Vec2 position) {
    return positionTween(duration, [position](Vec2) { return position; });
}

TimedActionPtr moveBy(double duration, Vec2 delta) {
    return positionTween(duration, [delta](Vec2 start) { return start + delta; });
}

// Uniform scaling is the two-axis form with equal factors, so a node with unequal scales ends with
// both at this value.
TimedActionPtr scaleTo(double duration, double scale) {
    return scaleTo(duration, scale, scale);
}

TimedActionPtr scaleTo(double duration, double scaleX, double scaleY) {
    return scaleTween(duration, [scaleX, scaleY](Vec2) { return Vec2{scaleX, scaleY}; });
}

TimedActionPtr scaleBy(double duration, double factor) {
    return scaleTween(duration, [factor](Vec2 start) { return start * factor; });
}

// From 350 to 10 this turns back through 340 degrees rather than on through 20.
TimedActionPtr rotateTo(double duration, double degrees) {
    return singleTween(
        duration, [](const Node& n) { return n.rotation(); }, [](Node& n, double r) { n.setRotation(r); },
        [degrees](double) { return degrees; });
}

TimedActionPtr rotateBy(double duration, double degrees) {
    return singleTween(
        duration, [](const Node& n) { return n.rotation(); }, [](Node& n, double r) { n.setRotation(r); },
        [degrees](double start) { return start + degrees; });
}

TimedActionPtr fadeTo(double duration, double opacity) {
    return singleTween(
        duration, [](const Node& n) { return n.opacity(); }, [](Node& n, double o) { n.setOpacity(o); },
        [opacity](double) { return opacity; });
}

// Starts from the current opacity, so a node already at 255 shows no change unless it is hidden
// first.
TimedActionPtr fadeIn(double duration) {
    return fadeTo(duration, 255);
}
TimedActionPtr fadeOut(double duration) {
    return fadeTo(duration, 0);
}

TimedActionPtr delayTime(double duration) {
    return std::make_unique<Delay>(duration);
}

TimedActionPtr bezierBy(double duration, BezierConfig config) {
    return std::make_unique<Bezier>(duration, config);
}

// Seen from the end point, the controls swap places and all offsets are taken from `end`. Controls
// (0,10) and (20,10) with end (20,0) become (0,10), (-20,10) and (-20,0).
BezierConfig reversed(const BezierConfig& c) {
    return {c.control2 - c.end, c.control1 - c.end, -c.end};
}

TimedActionPtr progressTo(double duration, double percent) {
    // The 0 is not used, since the start comes from the bar.
    return std::make_unique<Progress>(duration, true, 0, percent);
}

// The bar jumps to fromPercent at the first update; begin only stores the value.
TimedActionPtr progressFromTo(double duration, double fromPercent, double toPercent) {
    return std::make_unique<Progress>(duration, false, fromPercent, toPercent);
}

TimedActionPtr zMoveBy(double duration, double dz) {
    return singleTween(
        duration, [](const Node& n) { return n.positionZ(); }, [](Node& n, double z) { n.setPositionZ(z); },
        [dz](double start) { return start + dz; });
}

} // namespace engine
