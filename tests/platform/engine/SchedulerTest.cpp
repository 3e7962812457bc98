#include "EngineFixture.h"
#include "support/LogCapture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using engine::director;
using test::EngineTest;

// "a0.100000": the entry and the interval it was given.
std::string firing(const char* entry, double dt) {
    std::string text = entry;
    text += std::to_string(dt);
    return text;
}

TEST_F(EngineTest, EntriesCatchUpOneFiringPerIntervalInRegistrationOrder) {
    std::vector<std::string> fired;
    auto node = box(0, 0, 0, 0);
    scene->addChild(node);
    director().scheduler().schedule([&](double dt) { fired.push_back(firing("a", dt)); }, 0.1);
    node->schedule([&](double dt) { fired.push_back(firing("b", dt)); }, 0.25);
    director().scheduler().setTimeScale(50);
    // 1/60 s at 50 is 0.8333 s of scene time: eight tenths and three quarters.
    step(1.0 / 60);
    std::vector<std::string> expected(8, firing("a", 0.1));
    expected.insert(expected.end(), 3, firing("b", 0.25));
    EXPECT_EQ(fired, expected);
    // The leftover 0.0333 s of the first entry carries over: 0.0667 s more makes a tenth.
    fired.clear();
    director().scheduler().setTimeScale(1);
    step(0.0667);
    EXPECT_EQ(fired, std::vector<std::string>{firing("a", 0.1)});
}

TEST_F(EngineTest, UnscaledEntriesIgnoreTheTimeScale) {
    int scaled = 0;
    int unscaled = 0;
    director().scheduler().schedule([&](double) { ++scaled; }, 1.0 / 60);
    director().scheduler().schedule([&](double) { ++unscaled; }, 1.0 / 60, {.unscaled = true});
    director().scheduler().setTimeScale(100);
    step(1.0 / 60);
    EXPECT_EQ(scaled, 100);
    EXPECT_EQ(unscaled, 1);
}

TEST_F(EngineTest, ShortStepsAddUpToAnIntervalExactly) {
    int fired = 0;
    director().scheduler().schedule([&](double) { ++fired; }, 0.1);
    for (int i = 0; i < 10; ++i) {
        step(0.01);
    }
    EXPECT_EQ(fired, 1);
}

TEST_F(EngineTest, AnEntryMayUnscheduleItselfAndStopsCatchingUp) {
    int fired = 0;
    engine::EntryHandle handle = 0;
    handle = director().scheduler().schedule(
        [&](double) {
            ++fired;
            director().scheduler().unschedule(handle);
        },
        0.1);
    step(1);
    step(1);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(director().scheduler().isScheduled(handle));
}

TEST_F(EngineTest, EntriesAddedDuringAStepFirstFireInTheNext) {
    std::vector<int> fired;
    director().scheduler().schedule(
        [&](double) {
            fired.push_back(1);
            director().scheduler().scheduleOnce([&] { fired.push_back(2); }, 0);
        },
        0, {.once = true});
    step(0.1);
    EXPECT_EQ(fired, std::vector<int>{1});
    step(0.1);
    EXPECT_EQ(fired, (std::vector<int>{1, 2}));
}

TEST_F(EngineTest, BoundEntriesPauseWithTheirNodeAndEndWithItsCleanup) {
    int fired = 0;
    auto node = box(0, 0, 0, 0);
    scene->addChild(node);
    node->schedule([&](double) { ++fired; }, 0);
    node->pause();
    step(0.1);
    node->resume();
    step(0.1);
    EXPECT_EQ(fired, 1);
    node->removeFromParent();
    scene->addChild(node);
    step(0.1);
    EXPECT_EQ(fired, 1);
}

TEST_F(EngineTest, NonsenseIntervalsAndScalesAreRefused) {
    test::LogCapture log;
    EXPECT_EQ(director().scheduler().schedule([](double) {}, -1), 0U);
    director().scheduler().setTimeScale(std::nan(""));
    EXPECT_EQ(director().scheduler().timeScale(), 1);
    EXPECT_EQ(log.lines().size(), 2U);
}

} // namespace
