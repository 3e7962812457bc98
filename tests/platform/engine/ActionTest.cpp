/*
 * Runs engine actions on a node in the fixture's scene and compares positions, counters and
 * callback order after fixed amounts of time. Time moves only when a test calls step(), so the
 * expected values can be worked out by hand. The tests go from composites that pass leftover time
 * on, through tweens and easing curves, to the ways an action ends or waits: stopping, removal of
 * its node, a node outside the scene, pausing and the time scale.
 */
#include "EngineFixture.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/Progressable.h"

#include <cmath>
#include <cstddef>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>

namespace {

using namespace engine;
using test::EngineTest;

class Actions : public EngineTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, because the scene the node joins belongs to the base
        // fixture.
        EngineTest::SetUp();
        node = box(0, 0, 10, 10);
        scene->addChild(node);
    }
    NodePtr node;
};

// Fifty 0.01 s waits, each followed by a tick, as a rolling counter runs them.
ActionPtr fiftyTicks(int& ticks) {
    std::vector<ActionPtr> members;
    for (int i = 0; i < 50; ++i) {
        members.push_back(delayTime(0.01));
        // The counter is captured by reference, so the caller's variable must outlive the running
        // sequence.
        members.push_back(callFunc([&ticks] { ++ticks; }));
    }
    return sequence(std::move(members));
}

TEST_F(Actions, TimeCarriesOverBetweenTheMembersOfASequence) {
    // The frames lie on both sides of the 0.01 s wait: one of 0.25 s has to run through 25 waits,
    // while 0.003 s needs several steps for one.
    for (double frame : {1.0 / 60, 1.0 / 30, 0.25, 0.003}) {
        int ticks = 0;
        node->runAction(fiftyTicks(ticks));
        double elapsed = 0;
        // The one-second limit ends the loop when a sequence stalls, so the test fails instead of
        // hanging.
        while (ticks < 50 && elapsed < 1) {
            step(frame);
            elapsed += frame;
        }
        // Done in the first step that reaches 0.5 s, whatever the frame length.
        EXPECT_EQ(ticks, 50) << frame;
        // The 1e-9 absorbs rounding in the summed frames. With 0.003 s, 166 steps give 0.498 and
        // the 167th gives 0.501, so only that last one may finish the sequence.
        EXPECT_GE(elapsed, 0.5 - 1e-9) << frame;
        EXPECT_LT(elapsed - frame, 0.5 - 1e-9) << frame;
        EXPECT_EQ(node->numberOfRunningActions(), 0U) << frame;
    }
}

TEST_F(Actions, InstantMembersRunInTheStepThePreviousMemberEnds) {
    std::vector<double> seenAt;
    // The first callback sees the end of the move, 10, and the second sees the 50 set by place(),
    // which shows that the members ran in order within a single step.
    node->runAction(sequence(moveTo(0.1, {10, 0}), callFunc([&] { seenAt.push_back(node->position().x); }),
                             place({50, 50}), hide(),
                             callFunc([&] { seenAt.push_back(node->position().x); })));
    step(0.1);
    EXPECT_EQ(seenAt, (std::vector<double>{10, 50}));
    EXPECT_FALSE(node->isVisible());
}

TEST_F(Actions, ASpawnLastsAsLongAsItsLongestMember) {
    int after = 0;
    // The move is over at 0.2 s but the fade lasts until 0.4 s, and the callback has to wait for
    // the later of the two. At 0.3 s three quarters of the fade are done, leaving a quarter of
    // 255.
    node->runAction(sequence(spawn(moveBy(0.2, {20, 0}), fadeOut(0.4)), callFunc([&] { ++after; })));
    step(0.3);
    EXPECT_DOUBLE_EQ(node->position().x, 20);
    EXPECT_DOUBLE_EQ(node->opacity(), 255 * 0.25);
    EXPECT_EQ(after, 0);
    step(0.1);
    EXPECT_EQ(after, 1);
}

TEST_F(Actions, RepeatsRestartTheirMemberWithTheLeftover) {
    node->runAction(repeat(moveBy(0.1, {1, 0}), 3));
    // 0.25 s covers two full rounds of 0.1 s and half of the third: 1 + 1 + 0.5 = 2.5.
    step(0.25);
    EXPECT_DOUBLE_EQ(node->position().x, 2.5);
    // Only 0.05 s of movement is left, so the rest of this long step must not start a fourth
    // round.
    step(1);
    EXPECT_DOUBLE_EQ(node->position().x, 3);
    EXPECT_EQ(node->numberOfRunningActions(), 0U);

    int calls = 0;
    node->runAction(repeatForever(callFunc([&] { ++calls; })));
    step(0.1);
    step(0.1);
    // A member that takes no time runs once per step instead of for ever.
    EXPECT_EQ(calls, 2);
}

TEST_F(Actions, TweensReachTheirEndValues) {
    struct Bar : Node, Progressable {
        // Starting at 10 rather than 0 shows that the tween begins at the current value: halfway
        // to 90 is 10 + 80 / 2 = 50.
        double value = 10;
        double percentage() const override { return value; }
        void setPercentage(double p) override { value = p; }
    };
    auto bar = std::make_shared<Bar>();
    scene->addChild(bar);
    node->setScale(2);
    node->setRotation(30);
    // These three are relative to the node's values at the start: 2 * 1.5 = 3 for the scale, 30 +
    // 60 = 90 for the rotation and 0 - 3 for z.
    node->runAction(spawn(scaleBy(0.5, 1.5), rotateBy(0.5, 60), zMoveBy(0.5, -3)));
    bar->runAction(progressTo(0.5, 90));
    step(0.25);
    EXPECT_DOUBLE_EQ(bar->value, 50);
    step(0.25);
    EXPECT_DOUBLE_EQ(node->scaleX(), 3);
    EXPECT_DOUBLE_EQ(node->rotation(), 90);
    EXPECT_DOUBLE_EQ(node->positionZ(), -3);
    EXPECT_DOUBLE_EQ(bar->value, 90);
}

TEST_F(Actions, ABezierAndItsReverseEndWhereTheyStarted) {
    // The two control points and the end are offsets from the starting position, so from (10, 10)
    // the curve ends at (110, 10).
    const BezierConfig curve{{0, 100}, {100, 100}, {100, 0}};
    node->setPosition(10, 10);
    node->runAction(sequence(bezierBy(1, curve), bezierBy(1, reversed(curve))));
    step(0.5);
    // Halfway the cubic is at 3/8 (c1 + c2) + 1/8 end.
    EXPECT_DOUBLE_EQ(node->position().x, 10 + 37.5 + 12.5);
    EXPECT_DOUBLE_EQ(node->position().y, 10 + 75);
    step(0.5);
    EXPECT_EQ(node->position(), (Vec2{110, 10}));
    // The reversed curve starts where the first one ended and takes its own full second back.
    step(1);
    EXPECT_EQ(node->position(), (Vec2{10, 10}));
}

TEST_F(Actions, EasingCurvesKeepTheirEndsAndShape) {
    // Each shape must give 0 at 0 and 1 at 1, so that an eased action still starts and ends in the
    // right place; atHalf tells the curves apart in between.
    struct Case {
        const char* name;
        double (*shape)(double);
        double atHalf;
    };
    const Case cases[] = {
        {"in 2", [](double t) { return curve::easeIn(t, 2); }, 0.25},
        {"out 2", [](double t) { return curve::easeOut(t, 2); }, std::sqrt(0.5)},
        {"in-out 3", [](double t) { return curve::easeInOut(t, 3); }, 0.5},
        {"sine in", curve::sineIn, 1 - std::cos(std::numbers::pi / 4)},
        {"sine out", curve::sineOut, std::sin(std::numbers::pi / 4)},
        {"exponential out", curve::exponentialOut, 1 - std::pow(2, -5)},
        {"back in", curve::backIn, 0.25 * (2.70158 * 0.5 - 1.70158)},
        {"back out", curve::backOut, 1 + 0.25 * (2.70158 * -0.5 + 1.70158)},
        {"bounce out", curve::bounceOut, 0.765625},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.shape(0), 0, 1e-12) << c.name;
        EXPECT_NEAR(c.shape(1), 1, 1e-12) << c.name;
        EXPECT_NEAR(c.shape(0.5), c.atHalf, 1e-12) << c.name;
    }
    // This curve first swings backwards: at 0.2 it gives 0.04 * (2.70158 * 0.2 - 1.70158), about
    // -0.046.
    EXPECT_LT(curve::backIn(0.2), 0);
    // The eased action keeps the duration of the one it wraps.
    node->runAction(easeIn(moveTo(0.2, {100, 0}), 2));
    // Half the duration becomes 0.5 * 0.5 = 0.25 of the way, hence 25 of 100.
    step(0.1);
    EXPECT_DOUBLE_EQ(node->position().x, 25);
    step(0.1);
    EXPECT_DOUBLE_EQ(node->position().x, 100);
}

TEST_F(Actions, StoppingEndsActionsAtOnceAlsoFromTheirOwnCallbacks) {
    int after = 0;
    // The callback stops the very sequence that is running it, so the next member must not run
    // even though it would take no time.
    node->runAction(sequence(callFunc([&] { node->stopAllActions(); }), callFunc([&] { ++after; })));
    auto tagged = moveBy(1, {10, 0});
    // The tag is set before the pointer is moved into runAction, as the local variable no longer
    // holds the action afterwards.
    tagged->setTag(5);
    node->runAction(std::move(tagged));
    step(0.1);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->numberOfRunningActions(), 0U);

    auto mover = moveBy(1, {10, 0});
    mover->setTag(5);
    node->runAction(std::move(mover));
    node->stopActionByTag(5);
    step(0.5);
    // Still 0 after both parts: the first move was stopped before it advanced, and the second
    // before any step.
    EXPECT_DOUBLE_EQ(node->position().x, 0);
}

TEST_F(Actions, RemoveSelfEndsTheSequenceThatHoldsIt) {
    int after = 0;
    NodeHandle handle = node;
    node->runAction(sequence(delayTime(0.1), removeSelf(), callFunc([&] { ++after; })));
    // With the test's own reference gone, removal from the scene can destroy the node while its
    // sequence is still running; the handle does not keep it alive.
    node.reset();
    step(0.1);
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(handle.expired());
}

// A node that starts its own action in its constructor, before anything owns it. The
// action counts its finishes and keeps the counter alive while it exists.
class SelfMoving : public Node {
public:
    explicit SelfMoving(const std::shared_ptr<int>& finishes) {
        runAction(sequence(moveBy(1, {10, 0}), callFunc([finishes] { ++*finishes; })));
    }
};

TEST_F(Actions, AnActionStartedInAConstructorWaitsForTheNodeToEnter) {
    // Taken before either node exists, so the count must come back to it once one action has
    // finished and the other has died with its node.
    const std::size_t before = director().actionManager().size();
    auto finishes = std::make_shared<int>(0);
    auto mover = std::make_shared<SelfMoving>(finishes);
    // Owned but not yet in the scene: the action neither advances nor ends.
    step(1);
    EXPECT_DOUBLE_EQ(mover->position().x, 0);
    EXPECT_EQ(mover->numberOfRunningActions(), 1U);

    scene->addChild(mover);
    step(0.5);
    EXPECT_DOUBLE_EQ(mover->position().x, 5);
    step(0.5);
    EXPECT_DOUBLE_EQ(mover->position().x, 10);
    EXPECT_EQ(*finishes, 1);
    EXPECT_EQ(mover->numberOfRunningActions(), 0U);

    // A node that dies without entering takes its waiting action along at once.
    std::weak_ptr<int> held = finishes;
    auto doomed = std::make_shared<SelfMoving>(finishes);
    // Once the test lets go, only an action's captured copy could keep the counter alive, so the
    // expired pointer below proves that both actions were destroyed.
    finishes.reset();
    doomed.reset();
    EXPECT_EQ(director().actionManager().size(), before);
    EXPECT_TRUE(held.expired());
}

TEST_F(Actions, ActionsFollowTheTimeScaleAndPauseWithTheirNode) {
    director().scheduler().setTimeScale(0.5);
    node->runAction(moveBy(1, {10, 0}));
    // One second at half speed is 0.5 s for the action, so it covers 5 of 10.
    step(1);
    EXPECT_DOUBLE_EQ(node->position().x, 5);
    node->pause();
    step(1);
    EXPECT_DOUBLE_EQ(node->position().x, 5);
}

} // namespace
