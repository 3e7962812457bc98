/*
 * Checks how the director changes scenes and what it runs in a step. Scenes that write their
 * enter, exit and cleanup into a shared journal are pushed, popped and replaced, and step() then
 * applies the requests made since the last one. Comparing the whole journal catches calls that are
 * missing, repeated or out of order. The last test covers the window size under the different fit
 * policies.
 */
#include "EngineFixture.h"
#include "platform/engine/ActionInstant.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using engine::director;
using test::EngineTest;

using JournalScene = test::Journaled<engine::Scene>;

class SceneStack : public EngineTest {
protected:
    std::shared_ptr<JournalScene> make(const std::string& label) {
        return std::make_shared<JournalScene>(label, journal);
    }
    // The scenes made by make() all write here, so the list shows the order across scenes.
    std::vector<std::string> journal;
};

TEST_F(SceneStack, SwitchesTakeEffectAtTheStartOfTheNextStep) {
    auto a = make("a");
    director().replaceScene(a);
    EXPECT_EQ(director().runningScene(), scene.get());
    EXPECT_TRUE(journal.empty());
    // A step of no length is enough to apply a switch, and it lets no time pass for actions.
    step(0);
    EXPECT_EQ(director().runningScene(), a.get());
    EXPECT_EQ(journal, std::vector<std::string>{"a.enter"});
}

TEST_F(SceneStack, APopMakesTheSceneBelowEnterAgain) {
    auto hub = make("hub");
    auto battle = make("battle");
    director().replaceScene(hub);
    step(0);
    director().pushScene(battle);
    step(0);
    // Being covered gives the hub an exit but no cleanup, which is why it can enter again; the
    // popped scene gets both.
    director().popScene();
    step(0);
    EXPECT_EQ(journal, (std::vector<std::string>{"hub.enter", "hub.exit", "battle.enter", "battle.exit",
                                                 "battle.cleanup", "hub.enter"}));
    EXPECT_EQ(director().sceneCount(), 1U);
}

TEST_F(SceneStack, PopToRootThenReplaceEntersOnlyTheNewRoot) {
    auto root = make("root");
    director().replaceScene(root);
    step(0);
    // Two pushes before a single step, so the first scene is already covered when the switches are
    // applied.
    director().pushScene(make("x"));
    director().pushScene(make("y"));
    step(0);
    journal.clear();

    auto login = make("login");
    director().popToRootScene();
    // Both requests wait for the same step, so the root is on top only in between and is cleaned
    // up without entering again.
    director().replaceScene(login);
    step(0);
    // x was pushed and covered within one step: it never entered, but it is cleaned up.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"y.exit", "y.cleanup", "x.cleanup", "root.cleanup", "login.enter"}));
    EXPECT_EQ(director().sceneCount(), 1U);
    EXPECT_EQ(director().runningScene(), login.get());
}

// From a running "root", each chain of switches is made within one step; every scene that
// ends up off the stack is cleaned up exactly once, whether it ever entered or not.
TEST_F(SceneStack, EverySceneThatLeavesWithinOneStepIsCleanedUpOnce) {
    struct Case {
        std::vector<std::string> switches; // "push x", "replace x", "pop", "popToRoot"
        std::vector<std::string> expected;
    };
    // A replace acts on the top scene only: after "push x" it removes x, and the root below exits
    // but is not cleaned up. Pushing and popping x twice still gives one cleanup, and replacing
    // the root with itself changes nothing.
    const std::vector<Case> cases{
        {{"push x", "pop"}, {"x.cleanup"}},
        {{"push x", "pop", "push x", "pop"}, {"x.cleanup"}},
        {{"replace a", "replace b"}, {"root.exit", "root.cleanup", "a.cleanup", "b.enter"}},
        {{"push x", "replace b"}, {"root.exit", "x.cleanup", "b.enter"}},
        {{"push x", "popToRoot", "replace b"}, {"root.exit", "x.cleanup", "root.cleanup", "b.enter"}},
        {{"replace root"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.switches));
        // Each case starts from an empty director with its own scenes, so nothing carries over
        // from the case before.
        director().reset();
        // Scenes are looked up by label, so naming x twice in a chain means the same object both
        // times.
        std::map<std::string, std::shared_ptr<JournalScene>> scenes;
        for (const char* label : {"root", "x", "a", "b"}) {
            scenes[label] = make(label);
        }
        director().runWithScene(scenes.at("root"));
        step(0);
        // Drops the root's own enter, which belongs to the set-up and not to the chain.
        journal.clear();
        for (const auto& s : c.switches) {
            if (s == "pop") {
                director().popScene();
            } else if (s == "popToRoot") {
                director().popToRootScene();
            } else if (s.starts_with("push ")) {
                // The label follows the 5 characters of "push "; for "replace " below it follows
                // 8.
                director().pushScene(scenes.at(s.substr(5)));
            } else {
                director().replaceScene(scenes.at(s.substr(8)));
            }
        }
        step(0);
        EXPECT_EQ(journal, c.expected);
    }
}

TEST_F(SceneStack, AScenePushedAndPoppedWithinTheStepLosesItsActionsAndEntries) {
    auto x = make("x");
    auto node = std::make_shared<engine::Node>();
    x->addChild(node);
    node->runAction(engine::callFunc([] {}));
    const auto entry = director().scheduler().schedule([](double) {}, 0, {.target = x.get()});
    director().pushScene(x);
    director().popScene();
    step(0);
    // The test still holds both scene and node, so the action can only have gone through the
    // scene's cleanup, which reaches its children.
    EXPECT_EQ(director().actionManager().countFor(node.get()), 0U);
    EXPECT_FALSE(director().scheduler().isScheduled(entry));
}

TEST_F(SceneStack, PoppingTheOnlySceneIsRefused) {
    test::LogCapture log;
    director().popScene();
    // The refused request must leave the running scene in place once a step has passed.
    step(0);
    EXPECT_EQ(director().runningScene(), scene.get());
    EXPECT_TRUE(log.contains("refused to pop the only scene"));
}

TEST_F(SceneStack, EndExitsAndCleansEverySceneAndStopsStepping) {
    auto over = make("over");
    director().pushScene(over);
    step(0);
    int ticks = 0;
    director().scheduler().schedule([&](double) { ++ticks; }, 0);
    director().end();
    // The first step carries out the end before the scheduler gets a turn, so the counter stays at
    // 0; the second must change nothing more.
    step(0.1);
    step(0.1);
    EXPECT_TRUE(director().isEnded());
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(director().runningScene(), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"over.enter", "over.exit", "over.cleanup"}));
}

TEST_F(SceneStack, AStepRunsTheSwitchThenEntriesThenActions) {
    // An alias for the journal, so the scene's entries and the two callbacks land in one list.
    std::vector<std::string>& order = journal;
    auto next = make("next");
    auto node = std::make_shared<engine::Node>();
    next->addChild(node);
    // Registered before the switch, yet the action waits for its node to enter.
    node->runAction(engine::callFunc([&] { order.push_back("action"); }));
    director().scheduler().schedule([&](double) { order.push_back("entry"); }, 0, {.once = true});
    director().pushScene(next);
    step(0.016);
    EXPECT_EQ(order, (std::vector<std::string>{"next.enter", "entry", "action"}));
}

TEST_F(EngineTest, WinSizeFollowsTheFitPolicy) {
    // A frame of 1080 x 2400 is narrower in proportion than the design. Keeping the width gives a
    // height of 2400 * 640 / 1080, about 1422; keeping the height gives a width of 1080 * 1136 /
    // 2400 = 511.2; ShowAll keeps both design values.
    director().setFrameSize({1080, 2400});
    director().setDesignResolution({640, 1136}, engine::ResolutionPolicy::FixedWidth);
    EXPECT_EQ(director().winSize(), (engine::Size{640, 2400 * 640.0 / 1080}));
    director().setDesignResolution({640, 1136}, engine::ResolutionPolicy::FixedHeight);
    EXPECT_EQ(director().winSize(), (engine::Size{1080 * 1136.0 / 2400, 1136}));
    director().setDesignResolution({640, 1136}, engine::ResolutionPolicy::ShowAll);
    EXPECT_EQ(director().winSize(), (engine::Size{640, 1136}));
}

} // namespace
