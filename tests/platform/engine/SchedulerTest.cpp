#include "EngineFixture.h"
#include "support/LogCapture.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <gtest/gtest.h>
#include <memory>
#include <new>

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

// A node that schedules its work in its own constructor, before anything owns it.
class SelfScheduling : public engine::Node {
public:
    explicit SelfScheduling(std::vector<std::string>& fired) {
        everyStep = schedule([&fired](double) { fired.emplace_back("step"); });
        once = scheduleOnce([&fired] { fired.emplace_back("once"); }, 0.5);
    }
    engine::EntryHandle everyStep = 0;
    engine::EntryHandle once = 0;
};

TEST_F(EngineTest, EntriesScheduledInAConstructorWaitForTheNodeToEnter) {
    auto& scheduler = director().scheduler();
    std::vector<std::string> fired;
    auto node = std::make_shared<SelfScheduling>(fired);
    // Owned but not yet in the scene: the entries neither fire nor go, and the delay waits too.
    step(1);
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(scheduler.isScheduled(node->everyStep));
    EXPECT_TRUE(scheduler.isScheduled(node->once));

    scene->addChild(node);
    step(0.3);
    EXPECT_EQ(fired, std::vector<std::string>{"step"});
    step(0.3);
    EXPECT_EQ(fired, (std::vector<std::string>{"step", "step", "once"}));
    // From here on they are bound like any other: they pause with the node and end with it.
    node->pause();
    step(0.1);
    EXPECT_EQ(fired.size(), 3U);
    node->resume();
    node->removeFromParent();
    EXPECT_FALSE(scheduler.isScheduled(node->everyStep));
}

// Hands every allocation the same storage, so that a node made after another one died
// lives at the dead one's address.
constexpr std::size_t kStorageSize = 4096;
template <class T>
struct SameStorage {
    using value_type = T;
    explicit SameStorage(std::byte* bytes) : storage(bytes) {}
    template <class U>
    SameStorage(const SameStorage<U>& other) : storage(other.storage) {} // NOLINT: rebinding
    T* allocate(std::size_t n) {
        if (n * sizeof(T) > kStorageSize) {
            throw std::bad_alloc();
        }
        return reinterpret_cast<T*>(storage);
    }
    void deallocate(T*, std::size_t) {}
    template <class U>
    bool operator==(const SameStorage<U>& other) const {
        return storage == other.storage;
    }
    std::byte* storage;
};

TEST_F(EngineTest, ANodeThatDiesBeforeEnteringTakesItsWaitingEntriesAlong) {
    // Static: the scene still holds the second node when the test body ends.
    alignas(std::max_align_t) static std::array<std::byte, kStorageSize> storage{};
    auto& scheduler = director().scheduler();
    std::vector<std::string> fired;
    const std::size_t entriesBefore = scheduler.entryCount();
    auto first = std::allocate_shared<SelfScheduling>(SameStorage<SelfScheduling>(storage.data()), fired);
    const engine::Node* address = first.get();
    const engine::EntryHandle everyStep = first->everyStep;
    first.reset();
    EXPECT_FALSE(scheduler.isScheduled(everyStep));
    EXPECT_EQ(scheduler.entryCount(), entriesBefore);

    // A newcomer at the same address adopts none of the dead node's entries.
    auto second = std::allocate_shared<engine::Node>(SameStorage<engine::Node>(storage.data()));
    ASSERT_EQ(second.get(), address);
    scene->addChild(second);
    step(1);
    EXPECT_TRUE(fired.empty());
}

TEST_F(EngineTest, NonsenseIntervalsAndScalesAreRefused) {
    test::LogCapture log;
    EXPECT_EQ(director().scheduler().schedule([](double) {}, -1), 0U);
    director().scheduler().setTimeScale(std::nan(""));
    EXPECT_EQ(director().scheduler().timeScale(), 1);
    EXPECT_EQ(log.lines().size(), 2U);
}

} // namespace
