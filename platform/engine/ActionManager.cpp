/*
 * Keeps running actions in one list, in start order, and advances them once per update. Stopping
 * marks an action, and compact later removes the marked entries. While an update walks the list,
 * compaction is held back, so indexes stay valid even when an action stops others or starts new
 * ones.
 */
#include "platform/engine/ActionManager.h"

#include "platform/host/core/Log.h"

#include <algorithm>

namespace engine {

ActionManager::~ActionManager() {
    clear();
}

// Handles count up from 1, so 0 can mean that nothing was started.
ActionHandle ActionManager::run(Node& target, ActionPtr action) {
    if (!action) {
        host::logLine("runAction: no action given");
        return 0;
    }
    action->start(target);
    const ActionHandle handle = nextHandle_++;
    running_.push_back(Running{handle, NodeBinding(target), std::move(action)});
    return handle;
}

void ActionManager::stop(ActionHandle handle) {
    for (auto& r : running_) {
        if (r.handle == handle && r.action) {
            r.action->stop();
        }
    }
    if (!updating_) {
        compact();
    }
}

// Stops just the first live match in start order; others with the same tag keep running.
void ActionManager::stopByTag(const Node* target, int tag) {
    for (auto& r : running_) {
        if (r.target.key() == target && r.action && !r.action->isStopped() && r.action->tag() == tag) {
            r.action->stop();
            break;
        }
    }
    if (!updating_) {
        compact();
    }
}

void ActionManager::stopAllFor(const Node* target) {
    for (auto& r : running_) {
        if (r.target.key() == target && r.action) {
            r.action->stop();
        }
    }
    if (!updating_) {
        compact();
    }
}

std::size_t ActionManager::countFor(const Node* target) const {
    return static_cast<std::size_t>(std::count_if(running_.begin(), running_.end(), [&](const Running& r) {
        return r.target.key() == target && r.action && !r.action->isStopped() && !r.target.isLost();
    }));
}

void ActionManager::update(double dt) {
    updating_ = true;
    // Fixed before the loop, so actions appended by callbacks wait for the next update.
    const std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The vector may grow while actions run; the action object itself does not move.
        Action* action = running_[i].action.get();
        if (action->isStopped() || running_[i].target.isWaiting()) {
            continue;
        }
        // Holds the node for the whole step, so an action that removes its own target does not
        // destroy it in the middle of advance.
        NodePtr keep = running_[i].target.lock();
        if (!keep) {
            action->stop();
            continue;
        }
        if (!keep->isActive()) {
            continue;
        }
        action->advance(dt);
        if (action->isDone()) {
            action->stop();
        }
    }
    updating_ = false;
    compact();
}

// Turns the waiting bindings of this node into adopted ones, after which update no longer skips
// them as waiting.
void ActionManager::adoptWaiting(const Node& target) {
    for (auto& r : running_) {
        if (r.target.isWaitingFor(target)) {
            r.target.adopt();
        }
    }
}

void ActionManager::dropWaiting(const Node& target) {
    // Released now, not at the compaction: the node is dying, and that may wait for the
    // end of the update.
    for (auto& r : running_) {
        if (r.target.isWaitingFor(target)) {
            r.target.release();
            r.action->stop();
        }
    }
    if (!updating_) {
        compact();
    }
}

// Moves stopped actions out and erases their empty entries first, and destroys them last, when
// running_ is consistent again.
void ActionManager::compact() {
    for (auto& r : running_) {
        if (r.action && r.action->isStopped()) {
            r.target.release();
            dying_.push_back(std::move(r.action));
        }
    }
    std::erase_if(running_, [](const Running& r) { return r.action == nullptr; });
    // Callbacks held by actions may own nodes whose destruction comes back here.
    while (!dying_.empty()) {
        // Taken off the list before it is destroyed at the end of the pass, so a nested compact
        // can add to dying_ or drain it.
        ActionPtr last = std::move(dying_.back());
        dying_.pop_back();
    }
}

void ActionManager::clear() {
    for (auto& r : running_) {
        if (r.action) {
            r.action->stop();
        }
    }
    if (!updating_) {
        compact();
    }
}

std::size_t ActionManager::size() const {
    return static_cast<std::size_t>(std::count_if(running_.begin(), running_.end(), [](const Running& r) {
        return r.action && !r.action->isStopped();
    }));
}

} // namespace engine
