#pragma once

// The frame scheduler: global and node-bound entries, every step or every interval, with a
// process-wide time scale. Entries fire in registration order; an interval entry fires once
// per elapsed interval, catching up after a long step. See docs/engine.md.

#include "platform/engine/Node.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

struct ScheduleOptions {
    // Bound entries fire only while their node is running and not paused, and end when it
    // is cleaned up. An entry bound to a node that nothing owns yet (scheduled from its
    // constructor) waits until the node enters, and goes with the node if it never does.
    Node* target = nullptr;
    bool paused = false;
    // Unscaled entries (the process ticks) ignore the time scale.
    bool unscaled = false;
    // One-shot entries end after their first firing.
    bool once = false;
};

class Scheduler {
public:
    using Callback = std::function<void(double dt)>;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // `interval` 0 fires every step with the step's (scaled) time; a positive interval fires
    // once per elapsed interval with dt = the interval. A negative or non-finite interval is
    // refused with a log line (handle 0).
    EntryHandle schedule(Callback callback, double interval, ScheduleOptions options = {});
    EntryHandle scheduleOnce(std::function<void()> callback, double delay, Node* target = nullptr);
    // Safe at any time, also from inside the entry's own callback.
    void unschedule(EntryHandle handle);
    void unscheduleAllFor(const Node* target);
    bool isScheduled(EntryHandle handle) const;

    double timeScale() const { return timeScale_; }
    // A negative or non-finite scale is refused with a log line.
    void setTimeScale(double scale);

    // Fires the entries that exist at the start of the call; entries added meanwhile first
    // fire in the next step.
    void update(double dt);
    // Drops every entry and restores the time scale 1.
    void clear();
    std::size_t entryCount() const;

private:
    friend class Node;
    struct Entry;
    // The node calls these for the entries it was given before anything owned it.
    void adoptWaiting(const Node& target);
    void dropWaiting(const Node& target);

    Entry* find(EntryHandle handle) const;
    void end(Entry& entry);
    void fire(std::size_t index, double dt);
    void compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<Entry>> dying_;
    double timeScale_ = 1;
    EntryHandle nextHandle_ = 1;
    bool updating_ = false;
};

} // namespace engine
