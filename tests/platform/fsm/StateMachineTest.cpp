/*
 * Runs a small table of events through the state machine and checks the callbacks, results and log
 * lines that come out. The fixture builds a configuration, hands it over and lets the callbacks
 * write each transition into a journal. Setting up already enters the first state and leaves
 * entries there, so tests that compare the journal later clear it first. A last test drives the
 * same operations through an object that holds its machine by inheritance.
 */
#include "platform/fsm/StateMachine.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using fsm::Config;
using fsm::Result;
using fsm::StateMachine;
using fsm::Transition;

// A card-like machine that writes every callback into a journal.
class Machine : public ::testing::Test {
protected:
    void SetUp() override {
        Config c;
        c.initial = "StateWait";
        // Each row gives the event, the states it may start from and the state it leads to. A "*"
        // allows every state, so Attack, Hit and Wait can be raised anywhere, but Appearance only
        // while waiting.
        c.events = {{"Appearance", {"StateWait"}, "StateAppear"},
                    {"Attack", {"*"}, "StateAttack"},
                    {"Hit", {"*"}, "StateHit"},
                    {"Wait", {"*"}, "StateWait"}};
        // Takes a label and returns the callback that will use it, so one body serves every hook.
        // The label is copied into the callback because the configuration outlives this call.
        auto note = [this](const std::string& what) {
            return [this, what](const Transition& t) {
                // The cast throws for anything but a std::string. Tests must therefore pass
                // std::string("...") and not a bare literal, which would be held as a const char*.
                std::string arg = t.arg.has_value() ? std::any_cast<std::string>(t.arg) : "-";
                journal.push_back(what + " " + t.event + " " + t.from + ">" + t.to + " " + arg);
            };
        };
        c.onBefore["Attack"] = note("before");
        c.onAfter["Attack"] = note("after");
        c.onLeave["StateWait"] = note("leave");
        c.onEnter["StateAttack"] = note("enter");
        c.onEnter["StateWait"] = note("enter");
        c.onChange = note("change");
        // Entering a hit falls back to waiting at once, as a hit card does.
        c.onEnter["StateHit"] = [this](const Transition&) {
            // Raises an event while the transition into StateHit is still running.
            machine.doEvent("Wait");
        };
        machine.setup(std::move(c));
    }
    StateMachine machine;
    std::vector<std::string> journal;
};

TEST_F(Machine, SetUpEntersTheInitialStateThroughTheStartUpEvent) {
    EXPECT_EQ(machine.getState(), "StateWait");
    // The first entry counts as a transition from "none" with no argument. The leave hook of
    // StateWait stays silent, since nothing is left yet.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter startup none>StateWait -",
                                                 "change startup none>StateWait -"}));
}

TEST_F(Machine, ARealChangeRunsEveryCallbackInOrderWithTheArgument) {
    journal.clear();
    EXPECT_EQ(machine.doEvent("Attack", std::string("g_gongji")), Result::Changed);
    EXPECT_EQ(journal, (std::vector<std::string>{"before Attack StateWait>StateAttack g_gongji",
                                                 "leave Attack StateWait>StateAttack g_gongji",
                                                 "enter Attack StateWait>StateAttack g_gongji",
                                                 "change Attack StateWait>StateAttack g_gongji",
                                                 "after Attack StateWait>StateAttack g_gongji"}));
}

TEST_F(Machine, AnEventToTheCurrentStateIsASilentNoOp) {
    machine.doEvent("Attack");
    journal.clear();
    test::LogCapture log;
    // The "*" would permit Attack here, but its target is already the current state. No hook runs,
    // not even before, and the new argument is dropped.
    EXPECT_EQ(machine.doEvent("Attack", std::string("again")), Result::NoChange);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(Machine, ARefusedEventIsReportedAndChangesNothing) {
    machine.doEvent("Attack");
    journal.clear();
    test::LogCapture log;
    // Two kinds of refusal with one result: Appearance exists but does not start from StateAttack,
    // while Fly is not in the table at all.
    EXPECT_EQ(machine.doEvent("Appearance"), Result::Refused);
    EXPECT_EQ(machine.doEvent("Fly"), Result::Refused);
    EXPECT_EQ(machine.getState(), "StateAttack");
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.contains("event Appearance refused in state StateAttack"));
    EXPECT_TRUE(log.contains("event Fly refused"));
    EXPECT_FALSE(machine.can("Appearance"));
    EXPECT_TRUE(machine.can("Wait"));
}

TEST_F(Machine, AnEventRaisedInsideACallbackRunsAtOnce) {
    // The result belongs to the outer event, so it is Changed although the nested Wait has already
    // brought the machine back to where it started.
    EXPECT_EQ(machine.doEvent("Hit"), Result::Changed);
    EXPECT_EQ(machine.getState(), "StateWait");
}

TEST(StateHolder, ABoundObjectAnswersTheMachinesOperations) {
    // The machine is configured in the constructor, so the object is in StateEmpty and ready for
    // events as soon as it exists.
    struct Gauge : fsm::StateHolder {
        Gauge() {
            Config c;
            c.initial = "StateEmpty";
            c.events = {{"Absorption", {"StateEmpty"}, "StateAbsorpting"},
                        {"Release", {"StateCompeted"}, "StateEmpty"}};
            setupStateMachine(std::move(c));
        }
    };
    Gauge g;
    EXPECT_EQ(g.doEvent("Absorption"), Result::Changed);
    EXPECT_EQ(g.getState(), "StateAbsorpting");
    test::LogCapture log;
    EXPECT_EQ(g.doEvent("Release"), Result::Refused);
}

} // namespace
