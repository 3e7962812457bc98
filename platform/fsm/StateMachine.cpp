/*
 * Holds one current state by name and moves it along configured events. doEvent looks the event
 * up, checks it against the current state and passes a real change to change, which runs the
 * callbacks around the assignment. setup takes that same path, so the start-up event reaches
 * callbacks like any other.
 */
#include "platform/fsm/StateMachine.h"

#include "platform/host/core/Log.h"

#include <algorithm>

namespace fsm {

void StateMachine::setup(Config config) {
    config_ = std::move(config);
    // Reset first, so a machine that is set up again also starts from "none".
    state_ = std::string(kNoState);
    change(std::string(kStartupEvent), config_.initial, std::any());
}

const EventSpec* StateMachine::find(std::string_view event) const {
    auto it = std::find_if(config_.events.begin(), config_.events.end(),
                           [&](const EventSpec& e) { return e.name == event; });
    return it == config_.events.end() ? nullptr : &*it;
}

bool StateMachine::can(std::string_view event) const {
    const EventSpec* spec = find(event);
    // An event with an empty from list matches no state and is refused everywhere.
    return spec != nullptr && std::any_of(spec->from.begin(), spec->from.end(), [&](const std::string& f) {
               return f == kAnyState || f == state_;
           });
}

Result StateMachine::doEvent(std::string_view event, std::any arg) {
    const EventSpec* spec = find(event);
    if (spec == nullptr || !can(event)) {
        host::logLine(config_.name + ": event " + std::string(event) + " refused in state " + state_);
        return Result::Refused;
    }
    // Checked after can: in state "b", an event from "a" to "b" is Refused, not NoChange.
    if (spec->to == state_) {
        return Result::NoChange;
    }
    // Copies: a callback may set the machine up anew.
    const std::string name = spec->name;
    const std::string to = spec->to;
    change(name, to, arg);
    return Result::Changed;
}

void StateMachine::run(const std::map<std::string, Callback, std::less<>>& callbacks, std::string_view key,
                       const Transition& t) const {
    auto it = callbacks.find(key);
    if (it != callbacks.end() && it->second) {
        // Copied, so the callback survives a set-up done from inside it.
        const Callback callback = it->second;
        callback(t);
    }
}

void StateMachine::change(const std::string& event, const std::string& to, const std::any& arg) {
    const std::string from = state_;
    const Transition t{event, from, to, arg};
    run(config_.onBefore, event, t);
    run(config_.onLeave, from, t);
    state_ = to;
    // An event raised in here finishes first; the steps below then still report this older
    // transition.
    run(config_.onEnter, to, t);
    if (config_.onChange) {
        const Callback callback = config_.onChange;
        callback(t);
    }
    run(config_.onAfter, event, t);
}

} // namespace fsm
