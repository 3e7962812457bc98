#pragma once

// Composite actions: sequence, spawn and repeats. Time carries over: a member that ends
// inside a step hands the rest of the step to the next member.

#include "platform/engine/Action.h"

#include <vector>

namespace engine {

ActionPtr sequence(std::vector<ActionPtr> members);
// Runs all members together; done when the longest is.
ActionPtr spawn(std::vector<ActionPtr> members);
ActionPtr repeat(ActionPtr action, int times);
// Never done; a member that takes no time runs once per step.
ActionPtr repeatForever(ActionPtr action);

// sequence(a, b, c) and spawn(a, b, c) without building the vector by hand.
template <class... A>
ActionPtr sequence(ActionPtr first, A&&... rest) {
    std::vector<ActionPtr> members;
    members.push_back(std::move(first));
    (members.push_back(std::forward<A>(rest)), ...);
    return sequence(std::move(members));
}

template <class... A>
ActionPtr spawn(ActionPtr first, A&&... rest) {
    std::vector<ActionPtr> members;
    members.push_back(std::move(first));
    (members.push_back(std::forward<A>(rest)), ...);
    return spawn(std::move(members));
}

} // namespace engine
