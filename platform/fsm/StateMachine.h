#pragma once

// A finite-state machine: named events, each from one or several states (or from any state,
// "*") to a target state. Setting it up runs the start-up event from "none" into the initial
// state. Each real change runs, in order: before <event>, leave <from>, (the state changes),
// enter <to>, change, after <event>; every callback gets the transition and the event's one
// optional argument. An event whose target is the current state is a silent no-op; an event
// not allowed from the current state (or unknown) is refused with a log line and changes
// nothing. A callback may raise another event; it runs at once, in full. See docs/engine.md.

#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace fsm {

inline constexpr std::string_view kAnyState = "*";
inline constexpr std::string_view kNoState = "none";
inline constexpr std::string_view kStartupEvent = "startup";

struct EventSpec {
    std::string name;
    // The states the event may start from; {"*"} for any.
    std::vector<std::string> from;
    std::string to;
};

struct Transition {
    const std::string& event;
    const std::string& from;
    const std::string& to;
    const std::any& arg;
};

using Callback = std::function<void(const Transition&)>;

struct Config {
    std::string initial;
    std::vector<EventSpec> events;
    // Keyed by event name (before, after) or state name (leave, enter).
    std::map<std::string, Callback, std::less<>> onBefore;
    std::map<std::string, Callback, std::less<>> onAfter;
    std::map<std::string, Callback, std::less<>> onLeave;
    std::map<std::string, Callback, std::less<>> onEnter;
    // After every real change of state.
    Callback onChange;
    // Names the machine in its log lines.
    std::string name = "state machine";
};

enum class Result { Changed, NoChange, Refused };

class StateMachine {
public:
    // Replaces any earlier set-up and runs the start-up event into the initial state.
    void setup(Config config);

    Result doEvent(std::string_view event, std::any arg = {});
    const std::string& getState() const { return state_; }
    bool is(std::string_view state) const { return state_ == state; }
    // Whether the event is allowed from the current state.
    bool can(std::string_view event) const;

private:
    const EventSpec* find(std::string_view event) const;
    void run(const std::map<std::string, Callback, std::less<>>& callbacks, std::string_view key,
             const Transition& t) const;
    void change(const std::string& event, const std::string& to, const std::any& arg);

    Config config_;
    std::string state_{kNoState};
};

// An object bound to a machine answers its operations itself.
class StateHolder {
public:
    Result doEvent(std::string_view event, std::any arg = {}) {
        return machine_.doEvent(event, std::move(arg));
    }
    const std::string& getState() const { return machine_.getState(); }

protected:
    void setupStateMachine(Config config) { machine_.setup(std::move(config)); }
    StateMachine& stateMachine() { return machine_; }

private:
    StateMachine machine_;
};

} // namespace fsm
