/*
 * Reshapes the progress of a timed action through a curve. The public functions pair an action
 * with a curve and go through one wrapper, which takes over the action's duration. Starting the
 * wrapper starts the inner action on the same node. After that the wrapper passes curved progress
 * straight to the inner update, so the inner action's own clock is not used.
 */
#include "platform/engine/ActionEase.h"

#include <cmath>
#include <functional>
#include <numbers>

namespace engine {
namespace curve {

// The overshoot of the back curves: they pull back about 10% before moving on.
constexpr double kBackOvershoot = 1.70158;

double easeIn(double t, double rate) {
    return std::pow(t, rate);
}
double easeOut(double t, double rate) {
    return std::pow(t, 1 / rate);
}

// The halves meet at 0.5. With rate 2, 0.25 gives 0.5 * 0.5^2 = 0.125 and 0.75 gives 1 - 0.5 *
// 0.5^2 = 0.875.
double easeInOut(double t, double rate) {
    const double u = t * 2;
    if (u < 1) {
        return 0.5 * std::pow(u, rate);
    }
    return 1 - 0.5 * std::pow(2 - u, rate);
}

double sineIn(double t) {
    return 1 - std::cos(t * std::numbers::pi / 2);
}
double sineOut(double t) {
    return std::sin(t * std::numbers::pi / 2);
}
double exponentialOut(double t) {
    // The formula alone would stop at 1 - 2^-10, about 0.999, so the end is set apart.
    return t >= 1 ? 1 : 1 - std::pow(2, -10 * t);
}

// Goes below 0 early on: 0.5 gives about -0.088, which the inner action must accept as progress.
double backIn(double t) {
    return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}

// Mirror of backIn, so it passes 1 before settling: 0.5 gives about 1.088.
double backOut(double t) {
    const double u = t - 1;
    return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
}

// Four parabolas that join at height 1. 7.5625 is 2.75 squared, so the first piece reaches 1 at t
// = 1 / 2.75, where the second also gives 0.25 + 0.75.
double bounceOut(double t) {
    if (t < 1 / 2.75) {
        return 7.5625 * t * t;
    }
    if (t < 2 / 2.75) {
        const double u = t - 1.5 / 2.75;
        return 7.5625 * u * u + 0.75;
    }
    if (t < 2.5 / 2.75) {
        const double u = t - 2.25 / 2.75;
        return 7.5625 * u * u + 0.9375;
    }
    const double u = t - 2.625 / 2.75;
    return 7.5625 * u * u + 0.984375;
}

} // namespace curve

namespace {

class Ease : public TimedAction {
public:
    // The base is initialised first, so the duration is read before inner is moved away; inner
    // must not be null.
    Ease(TimedActionPtr inner, std::function<double(double)> shape)
        : TimedAction(inner->duration()), inner_(std::move(inner)), shape_(std::move(shape)) {
        adopt(*inner_);
    }

    // The ends are exact whatever the curve does in between.
    void update(double t) override { inner_->update(t >= 1 ? 1 : t <= 0 ? 0 : shape_(t)); }

protected:
    void begin(Node& node) override { inner_->start(node); }

private:
    TimedActionPtr inner_;
    std::function<double(double)> shape_;
};

TimedActionPtr ease(TimedActionPtr inner, std::function<double(double)> shape) {
    return std::make_unique<Ease>(std::move(inner), std::move(shape));
}

} // namespace

TimedActionPtr easeIn(TimedActionPtr a, double rate) {
    return ease(std::move(a), [rate](double t) { return curve::easeIn(t, rate); });
}
TimedActionPtr easeOut(TimedActionPtr a, double rate) {
    return ease(std::move(a), [rate](double t) { return curve::easeOut(t, rate); });
}
TimedActionPtr easeInOut(TimedActionPtr a, double rate) {
    return ease(std::move(a), [rate](double t) { return curve::easeInOut(t, rate); });
}
TimedActionPtr easeSineIn(TimedActionPtr a) {
    return ease(std::move(a), curve::sineIn);
}
TimedActionPtr easeSineOut(TimedActionPtr a) {
    return ease(std::move(a), curve::sineOut);
}
TimedActionPtr easeExponentialOut(TimedActionPtr a) {
    return ease(std::move(a), curve::exponentialOut);
}
TimedActionPtr easeBackIn(TimedActionPtr a) {
    return ease(std::move(a), curve::backIn);
}
TimedActionPtr easeBackOut(TimedActionPtr a) {
    return ease(std::move(a), curve::backOut);
}
TimedActionPtr easeBounceOut(TimedActionPtr a) {
    return ease(std::move(a), curve::bounceOut);
}

} // namespace engine
