#pragma once

// Actions change a node over time. An action consumes exactly the time it needs from a step
// and hands the rest back (advance returns the leftover), so a sequence carries time over
// from one member to the next. Build actions with the functions of Actions.h and run them
// with Node::runAction. See docs/engine.md.

#include <memory>

namespace engine {

class Node;

class Action {
public:
    Action() = default;
    virtual ~Action() = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    // (Re)starts the action on a target; composite actions start their members as they reach them.
    void start(Node& target);
    // Advances by dt seconds and gives back the part of dt it did not need.
    virtual double advance(double dt) = 0;
    virtual bool isDone() const = 0;

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    Node* target() const { return target_; }

    // Stopping marks the outermost action; members check it between steps, so a callback that
    // stops its own action (or removes its node) ends the rest of it at once.
    void stop() { root().stopped_ = true; }
    bool isStopped() const { return root().stopped_; }

protected:
    virtual void onStart(Node& target) = 0;
    // Composite actions adopt their members so that stopping reaches the outermost one.
    void adopt(Action& member) { member.parent_ = this; }

private:
    Action& root() const;

    Node* target_ = nullptr;
    Action* parent_ = nullptr;
    int tag_ = -1;
    bool stopped_ = false;
};

using ActionPtr = std::unique_ptr<Action>;

// An action of fixed duration whose effect is a function of its progress t in 0..1.
// Instant actions are timed actions of duration 0 (they apply at their first advance).
class TimedAction : public Action {
public:
    explicit TimedAction(double duration);

    double duration() const { return duration_; }
    double elapsed() const { return elapsed_; }
    double advance(double dt) override;
    bool isDone() const override { return done_; }
    // Applies the effect at progress t; easings call it with a reshaped t.
    virtual void update(double t) = 0;

protected:
    void onStart(Node& target) override;
    // Called at start (and restart) to take the target's starting values.
    virtual void begin(Node& target) = 0;

private:
    double duration_;
    double elapsed_ = 0;
    bool done_ = false;
};

using TimedActionPtr = std::unique_ptr<TimedAction>;

} // namespace engine
