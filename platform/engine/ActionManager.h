#pragma once

// Runs the actions of all nodes, in the order they were started. An action advances only
// while its node is running and not paused; it ends when done, when stopped, or when its
// node is cleaned up or destroyed. An action started on a node that nothing owns yet (from
// its constructor) waits until the node enters, and goes with the node if it never does.

#include "platform/engine/Action.h"
#include "platform/engine/Node.h"
#include "platform/engine/NodeBinding.h"

#include <cstdint>
#include <vector>

namespace engine {

class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the node (it takes its starting values now); it first advances in
    // the next update, also when started during an update.
    ActionHandle run(Node& target, ActionPtr action);
    void stop(ActionHandle handle);
    void stopByTag(const Node* target, int tag);
    void stopAllFor(const Node* target);
    std::size_t countFor(const Node* target) const;

    // Advances every action that existed at the start of the call by dt (already scaled).
    void update(double dt);
    void clear();
    std::size_t size() const;

private:
    friend class Node;
    struct Running {
        ActionHandle handle = 0;
        NodeBinding target;
        ActionPtr action;
    };
    // The node calls these for the actions it was given before anything owned it.
    void adoptWaiting(const Node& target);
    void dropWaiting(const Node& target);
    void compact();

    std::vector<Running> running_;
    std::vector<ActionPtr> dying_;
    ActionHandle nextHandle_ = 1;
    bool updating_ = false;
};

} // namespace engine
