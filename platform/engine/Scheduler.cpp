/*
 * Runs callbacks every step or at intervals, each optionally bound to a node whose state decides
 * whether it may run. Ending an entry only marks it dead; compact frees the dead ones, after the
 * pass when a callback ended them during update. Entries bound to a node that nothing owns yet are
 * skipped until adoptWaiting, and dropWaiting ends them if the node dies first.
 */
#include "platform/engine/Scheduler.h"

#include "platform/engine/NodeBinding.h"
#include "platform/host/core/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

// Sums of short steps land a hair under the interval (ten steps of 0.01 make 0.0999...);
// the tolerance lets such a sum count as the whole interval.
constexpr double kTimeTolerance = 1e-9;

struct Scheduler::Entry {
    EntryHandle handle = 0;
    Callback callback;
    double interval = 0;
    double elapsed = 0;
    NodeBinding target;
    bool paused = false;
    bool unscaled = false;
    bool once = false;
    bool dead = false;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    // Nodes that outlive the scheduler must not come back to drop their waiting entries.
    clear();
}

EntryHandle Scheduler::schedule(Callback callback, double interval, ScheduleOptions options) {
    if (!std::isfinite(interval) || interval < 0) {
        host::logLine("scheduler: refused an entry with interval " + std::to_string(interval));
        return 0;
    }
    auto entry = std::make_unique<Entry>();
    entry->handle = nextHandle_++;
    entry->callback = std::move(callback);
    entry->interval = interval;
    entry->paused = options.paused;
    entry->unscaled = options.unscaled;
    entry->once = options.once;
    if (options.target != nullptr) {
        entry->target = NodeBinding(*options.target);
    }
    const EntryHandle handle = entry->handle;
    entries_.push_back(std::move(entry));
    return handle;
}

EntryHandle Scheduler::scheduleOnce(std::function<void()> callback, double delay, Node* target) {
    return schedule([cb = std::move(callback)](double) { cb(); }, delay,
                    ScheduleOptions{.target = target, .once = true});
}

Scheduler::Entry* Scheduler::find(EntryHandle handle) const {
    for (const auto& e : entries_) {
        if (e->handle == handle && !e->dead) {
            return e.get();
        }
    }
    return nullptr;
}

void Scheduler::end(Entry& entry) {
    entry.dead = true;
    // A node left without waiting entries has nothing to drop when it dies.
    entry.target.release();
}

void Scheduler::unschedule(EntryHandle handle) {
    if (Entry* e = find(handle)) {
        end(*e);
    }
    // During an update, erasing would shift the indexes being walked and could destroy the
    // callback that is running, so update compacts afterwards.
    if (!updating_) {
        compact();
    }
}

void Scheduler::unscheduleAllFor(const Node* target) {
    for (auto& e : entries_) {
        // Unbound entries have a null key, so without the first test a null target would end them
        // all.
        if (e->target.isBound() && e->target.key() == target) {
            end(*e);
        }
    }
    if (!updating_) {
        compact();
    }
}

void Scheduler::adoptWaiting(const Node& target) {
    for (auto& e : entries_) {
        if (e->target.isWaitingFor(target)) {
            e->target.adopt();
        }
    }
}

void Scheduler::dropWaiting(const Node& target) {
    for (auto& e : entries_) {
        if (e->target.isWaitingFor(target)) {
            end(*e);
        }
    }
    if (!updating_) {
        compact();
    }
}

bool Scheduler::isScheduled(EntryHandle handle) const {
    return find(handle) != nullptr;
}

void Scheduler::setTimeScale(double scale) {
    // Zero is accepted: scaled entries with an interval then stand still, while unscaled ones go
    // on.
    if (!std::isfinite(scale) || scale < 0) {
        host::logLine("scheduler: refused the time scale " + std::to_string(scale));
        return;
    }
    timeScale_ = scale;
}

void Scheduler::update(double dt) {
    updating_ = true;
    // The count is taken up front, so entries added by callbacks first run in the next update.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        fire(i, dt);
    }
    updating_ = false;
    compact();
}

void Scheduler::fire(std::size_t index, double dt) {
    // The vector may grow while callbacks run; the entry itself stays where it is.
    Entry* e = entries_[index].get();
    if (e->dead || e->paused || e->target.isWaiting()) {
        return;
    }
    NodePtr keep;
    if (e->target.isBound()) {
        // Held until fire returns, so the node outlives a callback that drops its last other
        // owner.
        keep = e->target.lock();
        if (!keep) {
            e->dead = true;
            return;
        }
        if (!keep->isActive()) {
            return;
        }
    }
    const double step = e->unscaled ? dt : dt * timeScale_;
    if (e->interval == 0) {
        e->callback(step);
        if (e->once) {
            e->dead = true;
        }
        return;
    }
    e->elapsed += step;
    // A long step catches up: interval 0.1 and step 0.25 call back twice with 0.1 and leave 0.05.
    // The flags are tested again each round because the callback may end or pause its own entry.
    while (!e->dead && !e->paused && e->elapsed >= e->interval - kTimeTolerance) {
        e->elapsed -= e->interval;
        // Marked before the call, so isScheduled is already false inside the callback and a long
        // step cannot run it twice.
        if (e->once) {
            e->dead = true;
        }
        e->callback(e->interval);
        if (keep && !keep->isActive()) {
            break;
        }
    }
}

void Scheduler::compact() {
    for (auto& e : entries_) {
        if (e->dead) {
            dying_.push_back(std::move(e));
        }
    }
    // Moving an entry out left a null pointer behind, and those slots are erased here before any
    // entry is destroyed.
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e == nullptr; });
    // Callbacks may own nodes whose destruction comes back here; the list is consistent by now.
    while (!dying_.empty()) {
        // Taken off the list before it is destroyed, so a destructor that re-enters compact never
        // meets a half-removed entry.
        std::unique_ptr<Entry> last = std::move(dying_.back());
        dying_.pop_back();
    }
}

void Scheduler::clear() {
    for (auto& e : entries_) {
        end(*e);
    }
    // Called from a callback, this leaves the dead entries for update to free.
    if (!updating_) {
        compact();
    }
    timeScale_ = 1;
}

std::size_t Scheduler::entryCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->dead; }));
}

} // namespace engine
