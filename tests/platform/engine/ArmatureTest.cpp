/*
 * Writes small armature descriptors and images into the fixture's packed folder, creates armatures
 * from them by name and checks the movement events, bones and displays that result. Movement
 * events are collected as text while step() advances time, so order and timing are compared in one
 * list. Faulty input is covered as well: missing files, wrong field types, armatures that contain
 * themselves and very deep nesting. The last test applies the same approach to a particle system.
 */
#include "ResourceFixture.h"
#include "platform/engine/Label.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Sprite.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

class Armatures : public test::ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        // The shared sample has a bone with an image, a child bone without a display, a movement
        // of 0.5 s that plays once and one of 0.2 s that loops.
        write(packed / "res/Armatures/ani_card.json", R"({"name": "ani_card", "width": 200, "height": 300,
            "bones": [{"name": "kapai1", "x": 0, "y": 10, "display": {"image": "res/card.png"}},
                      {"name": "text", "parent": "kapai1", "x": 5, "y": 0}],
            "movements": [{"name": "1", "duration": 0.5}, {"name": "2", "duration": 0.2, "loop": true}]})");
        write(packed / "res/card.png", png(180, 280));
    }
    // Every movement event as "<event>:<movement>".
    ArmaturePtr watched(std::string_view name) {
        auto a = Armature::create(name);
        a->setMovementEventCallback([this](Armature&, MovementEvent e, const std::string& movement) {
            // The names are indexed by the enumerator's value, so their order must match that of
            // MovementEvent.
            static const char* names[] = {"start", "complete", "loop"};
            events.push_back(std::string(names[static_cast<int>(e)]) + ":" + movement);
        });
        scene->addChild(a);
        return a;
    }
    // Filled by the callback that watched() installs; tests clear it between phases to compare
    // only the new events.
    std::vector<std::string> events;
};

TEST_F(Armatures, MovementsReportStartCompleteAndLoopsOnVirtualTime) {
    auto a = watched("ani_card");
    EXPECT_TRUE(a->hasData());
    EXPECT_EQ(a->movementCount(), 2U);
    EXPECT_EQ(a->movementNames(), (std::vector<std::string>{"1", "2"}));
    a->play("1");
    step(0.3);
    EXPECT_EQ(events, std::vector<std::string>{"start:1"});
    // 0.3 + 0.2 reaches the movement's 0.5 s exactly, which is enough to complete it.
    step(0.2);
    EXPECT_EQ(events, (std::vector<std::string>{"start:1", "complete:1"}));
    EXPECT_FALSE(a->isPlaying());

    events.clear();
    // Indexes count from 0, so 1 selects the movement named "2".
    a->playByIndex(1);
    director().scheduler().setTimeScale(2);
    // 0.25 s at twice the speed is two and a half loops of 0.2 s.
    step(0.25);
    EXPECT_EQ(events, (std::vector<std::string>{"start:2", "loop:2", "loop:2"}));
    // The 0 overrides the loop flag in the file, so the movement completes instead of looping on.
    a->play("2", 0);
    step(1);
    EXPECT_EQ(events.back(), "complete:2");
}

TEST_F(Armatures, AMissingFileOrMovementStillCompletesAtTheNextStep) {
    test::LogCapture log;
    auto missing = watched("ani_nowhere");
    EXPECT_FALSE(missing->hasData());
    EXPECT_TRUE(log.contains("armature file not found: res/Armatures/ani_nowhere.json"));
    // Even when asked to loop, a movement without data completes, so code that waits for the
    // completion goes on.
    missing->play("1", 1);
    // play() itself reports nothing; the events arrive with the next step.
    EXPECT_TRUE(events.empty());
    step(0.016);
    EXPECT_EQ(events, (std::vector<std::string>{"start:1", "complete:1"}));

    events.clear();
    auto card = watched("ani_card");
    card->play("9");
    // This call replaces the one before it, so a single pair of events follows, with an empty name
    // because there is no movement at that index.
    card->playByIndex(7);
    step(0.016);
    EXPECT_EQ(events, (std::vector<std::string>{"start:", "complete:"}));
    EXPECT_TRUE(log.contains("no movement number 7"));
}

TEST_F(Armatures, AMovementStartedFromACompletionBeginsInTheNextStep) {
    auto a = Armature::create("ani_card");
    scene->addChild(a);
    std::vector<std::string> seen;
    a->setMovementEventCallback([&](Armature& self, MovementEvent e, const std::string& movement) {
        seen.push_back(movement + (e == MovementEvent::Complete ? " done" : " on"));
        // Without the check on the name, the end of "2" would start "2" again each time.
        if (e == MovementEvent::Complete && movement == "1") {
            self.play("2", 0);
        }
    });
    a->play("1");
    // The step ends exactly with "1", and the movement started from its callback must not report
    // its start until the following step.
    step(0.5);
    EXPECT_EQ(seen, (std::vector<std::string>{"1 on", "1 done"}));
    step(0.2);
    EXPECT_EQ(seen, (std::vector<std::string>{"1 on", "1 done", "2 on", "2 done"}));
}

TEST_F(Armatures, BonesAreFoundByNameAndTakeNewDisplays) {
    auto a = Armature::create("ani_card");
    Bone* card = a->bone("kapai1");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(a->bone("effect_gongji"), nullptr);
    ASSERT_NE(a->bone("text"), nullptr);
    EXPECT_EQ(a->bone("text")->parent(), card);
    // Top-level bones are placed from the armature's centre.
    EXPECT_EQ(card->position(), (Vec2{100, 160}));
    ASSERT_NE(card->display(0), nullptr);
    EXPECT_EQ(card->display(0)->parent(), card);
    EXPECT_EQ(card->display(0)->contentSize(), (Size{180, 280}));

    auto label = Label::create("hint");
    // This bone has no display in the file, so slot 0 is filled here first and then shown.
    a->bone("text")->setDisplay(0, label);
    a->bone("text")->showDisplay(0);
    EXPECT_EQ(a->bone("text")->children()[0].get(), label.get());

    // Replacing the shown display swaps it on screen.
    NodeHandle image = card->display(0)->handle();
    auto body = Armature::create("ani_card");
    card->setDisplay(0, body);
    EXPECT_EQ(body->parent(), card);
    NodePtr oldImage = image.lock();
    // The old image may be destroyed or merely detached; either way it must no longer have a
    // parent.
    EXPECT_TRUE(oldImage == nullptr || oldImage->parent() == nullptr);
    // An index of -1 shows nothing: the display leaves the bone but lives on through the test's
    // pointer.
    card->showDisplay(-1);
    EXPECT_EQ(body->parent(), nullptr);
}

TEST_F(Armatures, FieldsOfTheWrongTypeTakeTheirDefaults) {
    write(packed / "res/Armatures/ani_odd.json", R"({"bones": [7, {"name": "b", "display": 3}],
        "movements": [1, {"name": "m", "duration": "long", "loop": "yes"}]})");
    auto a = watched("ani_odd");
    EXPECT_TRUE(a->hasData());
    // The entry that is no object keeps its place under an empty name, so the index of "m" does
    // not shift.
    EXPECT_EQ(a->movementNames(), (std::vector<std::string>{"", "m"}));
    ASSERT_NE(a->bone("b"), nullptr);
    EXPECT_EQ(a->bone("b")->display(0), nullptr);
    // The unusable duration leaves a movement that is over within the first short step.
    a->play("m");
    step(0.016);
    EXPECT_EQ(events, (std::vector<std::string>{"start:m", "complete:m"})) << "\"yes\" is not a loop flag";
}

TEST_F(Armatures, AnArmatureShownInsideItselfIsLeftOut) {
    write(packed / "res/Armatures/ani_self.json",
          R"({"bones": [{"name": "me", "display": {"armature": "ani_self"}}, {"name": "after"}]})");
    // These two files show each other, so the loop only closes one level down.
    write(packed / "res/Armatures/ani_ping.json",
          R"({"bones": [{"name": "to_pong", "display": {"armature": "ani_pong"}}]})");
    write(packed / "res/Armatures/ani_pong.json",
          R"({"bones": [{"name": "to_ping", "display": {"armature": "ani_ping"}}]})");
    test::LogCapture log;
    auto self = Armature::create("ani_self");
    ASSERT_NE(self->bone("me"), nullptr);
    EXPECT_EQ(self->bone("me")->display(0), nullptr);
    // Leaving out the faulty display must not end the building of the bones that follow it.
    EXPECT_NE(self->bone("after"), nullptr);
    EXPECT_TRUE(log.contains("armature ani_self: the display armature ani_self contains itself, left out"));

    auto ping = Armature::create("ani_ping");
    auto* pong = dynamic_cast<Armature*>(ping->bone("to_pong")->display(0));
    ASSERT_NE(pong, nullptr);
    // The inner armature is built, and the chain is cut where the outer one would appear a second
    // time.
    EXPECT_EQ(pong->bone("to_ping")->display(0), nullptr);
    EXPECT_TRUE(log.contains("armature ani_pong: the display armature ani_ping contains itself"));
}

TEST_F(Armatures, ANestedFileThatTakesTheNameOfTheOneBeingBuiltLeavesItWhole) {
    write(packed / "res/Armatures/ani_outer.json", R"({"bones": [
        {"name": "inner", "display": {"armature": "ani_inner"}}, {"name": "after"}]})");
    // The nested file claims the name of the armature whose bones are still being read.
    write(packed / "res/Armatures/ani_inner.json", R"({"name": "ani_outer", "bones": [{"name": "other"}]})");
    auto outer = Armature::create("ani_outer");
    // This bone comes after the nested one, so finding it shows that the outer list was read to
    // its end.
    EXPECT_NE(outer->bone("after"), nullptr);
}

TEST_F(Armatures, ADescriptorNestedDeeperThanTheStackRegisters) {
    // Handling that makes one nested call per bracket would use up the call stack at 200000
    // levels.
    const std::size_t depth = 200000;
    write(packed / "res/Armatures/ani_deep.json", R"({"movements": [{"name": "m"}], "extra": )" +
                                                      std::string(depth, '[') + std::string(depth, ']') +
                                                      "}");
    EXPECT_EQ(Armature::create("ani_deep")->movementNames(), std::vector<std::string>{"m"});
}

TEST_F(Armatures, AReusedArmatureKeepsMovingAfterItsCleanup) {
    auto a = watched("ani_card");
    a->play("2");
    step(0.1);
    a->removeFromParent();
    scene->addChild(a);
    // 0.1 + 0.2 = 0.3 s passes one loop end at 0.2 s. There is no second start event, so the
    // movement went on from where it was.
    step(0.2);
    EXPECT_EQ(events, (std::vector<std::string>{"start:2", "loop:2"}));
}

TEST_F(Armatures, FreeParticlesStayInTheWorldAndTheSystemOutlivesItsEmission) {
    // Ten particles a second means one for each 0.1 s step, and a speed of 0 leaves each where it
    // was born.
    write(packed / "res/fx/trail.plist",
          R"({"maxParticles": 10, "duration": 0.5, "emissionRate": 10, "life": 1, "speed": 0})");
    auto holder = box(0, 0, 0, 0);
    scene->addChild(holder);
    auto trail = ParticleSystem::create("res/fx/trail.plist");
    holder->addChild(trail);
    step(0.1);
    ASSERT_EQ(trail->particleCount(), 1U);
    trail->setPosition(300, 0);
    step(0.1);
    ASSERT_EQ(trail->particleCount(), 2U);
    EXPECT_EQ(trail->particles()[0].position, (Vec2{0, 0}));
    EXPECT_EQ(trail->particles()[1].position, (Vec2{300, 0}));

    // This brings the total to the 0.5 s of emission.
    step(0.3);
    EXPECT_FALSE(trail->isActive());
    // Two seconds exceed the particle life of 1 s, so none is left, yet the empty system stays
    // attached to its parent.
    step(2);
    EXPECT_EQ(trail->particleCount(), 0U);
    EXPECT_EQ(trail->parent(), holder.get());

    test::LogCapture log;
    // A missing file still gives a usable object that is simply inactive, not a null pointer.
    auto none = ParticleSystem::create("res/fx/none.plist");
    EXPECT_FALSE(none->isActive());
    EXPECT_TRUE(log.contains("particle file not found"));
}

} // namespace
