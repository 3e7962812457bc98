/*
 * Starts actions, finds the outermost one, which holds the stop mark, and runs timed actions so
 * that their last step applies progress 1 exactly.
 */
#include "platform/engine/Action.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Sums of short steps land a hair under a duration; this much short still counts as done.
constexpr double kTimeTolerance = 1e-9;

void Action::start(Node& target) {
    target_ = &target;
    onStart(target);
}

Action& Action::root() const {
    const Action* a = this;
    while (a->parent_ != nullptr) {
        a = a->parent_;
    }
    return const_cast<Action&>(*a);
}

TimedAction::TimedAction(double duration)
    : duration_(std::isfinite(duration) && duration > 0 ? duration : 0) {}

void TimedAction::onStart(Node& target) {
    elapsed_ = 0;
    done_ = false;
    begin(target);
}

double TimedAction::advance(double dt) {
    if (done_) {
        return dt;
    }
    const double remaining = duration_ - elapsed_;
    if (dt >= remaining - kTimeTolerance) {
        elapsed_ = duration_;
        done_ = true;
        update(1);
        // With duration 1, elapsed 0.75 and dt 0.5, remaining is 0.25 and 0.25 goes back.
        return std::max(0.0, dt - remaining);
    }
    elapsed_ += dt;
    update(elapsed_ / duration_);
    return 0;
}

} // namespace engine
