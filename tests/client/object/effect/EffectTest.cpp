/*
 * Runs clsEffect on a made-up effect table and a test clock, covering frame animations, armatures
 * and particles. The fixture installs the table and a running scene first; playEffect then
 * initialises an effect from its row, starts it and attaches it to a parent. From there a test
 * moves the clock to a chosen moment and reads scale, shown frame, movement or position. An effect
 * that ends takes itself out of the tree, so a null parent is the sign of removal that the tests
 * look for.
 */
#include "client/object/effect/Effect.h"

#include "common/logic/config/GameData.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Scene.h"
#include "support/LogCapture.h"
#include "support/client/ClientBed.h"

#include <memory>
#include <vector>

namespace {

// One clock step. Tests advance to a deadline less this step, check that nothing has happened yet,
// then advance one step more and check the change.
constexpr double kFrame = test::ClientBed::kFrameSeconds;
// The test atlas holds the 40 x 30 frames "eff_test_01.png" to "eff_test_04.png".
constexpr const char* kAtlas = "res/Effects/test_frames.plist";
// Movements "rise" 0.5 s, "hold" 0.3 s looping, "fall" 0.2 s.
constexpr const char* kThreeMovements = "eff_test_three";

// These are the ids the rows are looked up by. They start at 1 and stay far below 999, which a
// test uses as an id without a row.
enum Row : int {
    kFrameOnceLarge = 1,
    kFrameLooping,
    kFrameLoopsTwo,
    kFrameOneMissing,
    kFrameNoAtlas,
    kArmatureOnce,
    kArmatureStays,
    kParticles,
};

// An interval of 100 plays as 0.1 s a frame, so the default four frames last 0.4 s. Scale is a
// percentage in which 0 means unscaled, and count may exceed the frames the atlas holds in order
// to provoke a missing one.
EffectRow frames(int id, int loops, double scale = 0, int count = 4, const char* atlas = kAtlas) {
    EffectRow row;
    row.id = id;
    row.imageName = "eff_test_";
    row.imagePath = atlas;
    row.type = EffectTypeFrameAction;
    row.framNum = count;
    row.framInterval = 100;
    row.loops = loops;
    row.scale = scale;
    return row;
}

// Rotation and offset are non-zero so that tests can tell a row's values from the defaults; the
// frame rows leave both unset.
EffectRow armature(int id, int loops) {
    EffectRow row;
    row.id = id;
    row.imageName = kThreeMovements;
    row.type = EffectTypeArmature;
    row.loops = loops;
    row.rotation = 30;
    row.offsetX = 5;
    row.offsetY = 20;
    return row;
}

EffectRow particles(int id) {
    EffectRow row;
    row.id = id;
    row.imagePath = "res/Particles/test_sparks.plist";
    row.type = EffectTypePartile;
    return row;
}

class Effect : public test::ClientTest {
protected:
    // Rows are found by id during initWithType, so the table has to be installed before a test
    // creates its first effect.
    void SetUp() override {
        GameData data;
        data.effects = RowTable<EffectRow>(std::vector<EffectRow>{
            frames(kFrameOnceLarge, 0, 150),
            frames(kFrameLooping, 1),
            frames(kFrameLoopsTwo, 2),
            frames(kFrameOneMissing, 0, 0, 5),
            frames(kFrameNoAtlas, 0, 0, 2, "res/Effects/none.plist"),
            armature(kArmatureOnce, 0),
            armature(kArmatureStays, 1),
            particles(kParticles),
        });
        setGameData(std::move(data));
        scene = std::make_shared<engine::Scene>();
        bed.run(scene);
    }

    // An effect of the row, played under `parent` (default the scene).
    std::shared_ptr<clsEffect> playEffect(int id, int movement = 0, engine::Node* parent = nullptr) {
        // The effect is started before it is attached, so the tests also show that play needs no
        // parent.
        auto effect = std::make_shared<clsEffect>();
        effect->initWithType(id);
        effect->play(movement);
        (parent != nullptr ? *parent : *scene).addChild(effect);
        // The caller becomes a second owner next to the tree, which lets a test inspect an effect
        // after it has removed itself.
        return effect;
    }

    // Looks at the direct parent only, so an effect under a detached holder still counts as being
    // in the tree.
    static bool inTree(const clsEffect& effect) { return effect.parent() != nullptr; }
    static std::string shownFrame(const clsEffect& effect) {
        return effect.spriteFrame() ? effect.spriteFrame()->name : std::string();
    }

    engine::ScenePtr scene;
};

TEST_F(Effect, TheRowScalesTheEffectByPercentAndZeroLeavesItsOwnSize) {
    auto large = playEffect(kFrameOnceLarge);
    auto plain = playEffect(kFrameLooping);
    bed.advance(kFrame);
    EXPECT_DOUBLE_EQ(large->scale(), 1.5);
    // 150 percent of the 40 x 30 frame is 60 x 45.
    EXPECT_DOUBLE_EQ(large->worldBoundingBox().size.width, 60);
    EXPECT_DOUBLE_EQ(large->worldBoundingBox().size.height, 45);
    EXPECT_DOUBLE_EQ(plain->scale(), 1);
    EXPECT_DOUBLE_EQ(plain->worldBoundingBox().size.width, 40);
    EXPECT_DOUBLE_EQ(plain->rotation(), 0);
    EXPECT_DOUBLE_EQ(playEffect(kArmatureOnce)->rotation(), 30);
}

TEST_F(Effect, AFrameAnimationRepeatsForeverOnlyWithLoopsOne) {
    struct Case {
        int row;
        bool removed;
    };
    for (const Case c :
         {Case{kFrameOnceLarge, true}, Case{kFrameLooping, false}, Case{kFrameLoopsTwo, true}}) {
        SCOPED_TRACE(c.row);
        auto effect = playEffect(c.row);
        // One step before 0.4 s the fourth frame is showing and even the effects that end are
        // still attached. The next step completes the run, and loops 2 ends there just as loops 0
        // does.
        bed.advance(0.4 - kFrame); // four frames of 0.1 s
        EXPECT_TRUE(inTree(*effect));
        EXPECT_EQ(shownFrame(*effect), "eff_test_04.png");
        bed.advance(kFrame);
        EXPECT_EQ(inTree(*effect), !c.removed);
        // The clock now stands at 5.25 s. Thirteen runs of 0.4 s take 5.2 s, so the looping effect
        // is 0.05 s into its first frame.
        bed.advance(4.85);
        EXPECT_EQ(inTree(*effect), !c.removed);
        if (!c.removed) {
            EXPECT_EQ(shownFrame(*effect), "eff_test_01.png") << "still running, in its first frame again";
            // The looping effect would otherwise stay in the scene while the next case runs.
            effect->removeFromParent();
        }
    }
}

TEST_F(Effect, FramesShowInOrderAndAMissingFrameIsLeftOut) {
    test::LogCapture log;
    auto effect = playEffect(kFrameOneMissing);
    EXPECT_TRUE(log.contains("SpriteFrame is not found: eff_test_05.png"));
    EXPECT_EQ(effect->imagePath(), kAtlas);
    std::vector<std::string> shown;
    // Samples fall on 0.1, 0.2, 0.3 and 0.4 s, where the next frame is already up, so the list
    // begins with the second frame. At 0.4 s the run is over and the sprite keeps the last frame
    // it showed.
    for (int i = 0; i < 4; ++i) {
        bed.advance(0.1);
        shown.push_back(shownFrame(*effect));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"eff_test_02.png", "eff_test_03.png", "eff_test_04.png",
                                               "eff_test_04.png"}));
    EXPECT_FALSE(inTree(*effect)) << "one run of the four frames found";
}

TEST_F(Effect, WithoutItsAtlasAFrameEffectNamesEveryFrameAndStillEnds) {
    test::LogCapture log;
    auto effect = playEffect(kFrameNoAtlas);
    EXPECT_EQ(effect->imagePath(), "");
    EXPECT_TRUE(log.contains("SpriteFrame is not found: eff_test_01.png"));
    EXPECT_TRUE(log.contains("SpriteFrame is not found: eff_test_02.png"));
    // With no frame found there is nothing to play, so a single step is enough for the effect to
    // end.
    bed.advance(kFrame);
    EXPECT_FALSE(inTree(*effect));
}

// Three movements give the valid indexes 0 to 2, so 7 becomes 2 and -1 becomes 0. The row with
// loops 1 is used because its effect does not remove itself.
TEST_F(Effect, PlayClampsTheMovementIndexToTheArmaturesMovements) {
    struct Case {
        int index;
        const char* movement;
    };
    for (const Case c : {Case{7, "fall"}, Case{-1, "rise"}, Case{1, "hold"}, Case{2, "fall"}}) {
        SCOPED_TRACE(c.index);
        auto effect = playEffect(kArmatureStays, c.index);
        ASSERT_NE(effect->armature(), nullptr);
        EXPECT_EQ(effect->armature()->currentMovement(), c.movement);
        effect->removeFromParent();
    }
}

TEST_F(Effect, AnArmatureWithLoopsZeroCallsItsListenerOnceATenthAfterCompletingThenGoes) {
    auto effect = playEffect(kArmatureOnce);
    int finished = 0;
    bool inTreeWhenCalled = false;
    // The effect is captured by reference: a shared pointer copied into its own listener would
    // keep the effect alive through itself.
    effect->addEffectFinishEventListener([&] {
        ++finished;
        inTreeWhenCalled = inTree(*effect);
    });
    bed.advance(0.5); // "rise" completes
    EXPECT_FALSE(effect->armature()->isPlaying());
    // The movement ended at 0.5 s and the call is due at 0.6 s; this stops one step before it.
    bed.advance(0.1 - kFrame);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(inTree(*effect));
    bed.advance(kFrame);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(inTreeWhenCalled) << "the listener comes before the removal";
    EXPECT_FALSE(inTree(*effect));
    // Time runs on after the removal to show that the call does not repeat.
    bed.advance(2);
    EXPECT_EQ(finished, 1);
}

TEST_F(Effect, AnArmatureOfAnotherLoopsValueStaysAndNeverCallsItsListener) {
    auto effect = playEffect(kArmatureStays);
    bool finished = false;
    effect->addEffectFinishEventListener([&] { finished = true; });
    // Three seconds go well past the 0.5 s of "rise", so the completion has come and had no effect
    // on the tree.
    bed.advance(3);
    EXPECT_TRUE(inTree(*effect));
    EXPECT_FALSE(finished);
}

TEST_F(Effect, PositionsCarryTheRowsOffset) {
    auto effect = std::make_shared<clsEffect>();
    effect->initWithType(kArmatureOnce);
    EXPECT_EQ(effect->position(), (engine::Vec2{5, 20})) << "placed at the origin plus the offset";
    effect->setPosition({100, 200});
    // The offset is added to the position given, not to the current one: from (5, 20) the result
    // is (105, 220) and not (110, 240).
    EXPECT_EQ(effect->position(), (engine::Vec2{105, 220}));

    auto plain = std::make_shared<clsEffect>();
    plain->initWithType(kFrameLooping);
    plain->setPosition(100, 200);
    EXPECT_EQ(plain->position(), (engine::Vec2{100, 200}));
}

TEST_F(Effect, AnIdWithoutARowLeavesAnEmptyEffect) {
    test::LogCapture log;
    auto effect = std::make_shared<clsEffect>();
    effect->initWithType(999);
    EXPECT_TRUE(log.contains("effect data nil 999"));
    EXPECT_EQ(effect->type(), 0);
    EXPECT_EQ(effect->data(), nullptr);
    EXPECT_TRUE(effect->children().empty());
    effect->setPosition({10, 20});
    EXPECT_EQ(effect->position(), (engine::Vec2{10, 20}));
    // Without a row, play has nothing to run; it logs this and returns, leaving the effect usable
    // as a plain node.
    effect->play();
    EXPECT_TRUE(log.contains("action is nil"));
}

TEST_F(Effect, ParticlesMoveFreelyAndOutliveTheirEmission) {
    test::LogCapture log;
    auto effect = playEffect(kParticles);
    EXPECT_EQ(effect->srcType(), EffectTypePartile);
    // For the other types a play without an action logs a message, so an empty log shows that
    // particles take a path of their own.
    EXPECT_TRUE(log.lines().empty()) << "particles need no start";
    ASSERT_EQ(effect->children().size(), 1u);
    auto* particles = dynamic_cast<engine::ParticleSystem*>(effect->children().front().get());
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->positionType(), engine::ParticlePositionType::Free);
    bed.advance(0.3);
    EXPECT_GT(particles->particleCount(), 0u);
    bed.advance(3);
    EXPECT_FALSE(particles->isActive());
    EXPECT_TRUE(inTree(*effect));
    EXPECT_EQ(particles->parent(), effect.get());
}

TEST_F(Effect, ASelfRemovingEffectEndsQuietlyWithARemovedParent) {
    auto holder = std::make_shared<engine::Node>();
    scene->addChild(holder);
    auto armatureEffect = playEffect(kArmatureOnce, 0, holder.get());
    auto frameEffect = playEffect(kFrameOnceLarge, 0, holder.get());
    bool finished = false;
    armatureEffect->addEffectFinishEventListener([&] { finished = true; });
    const std::weak_ptr<clsEffect> armatureHandle = armatureEffect;
    const std::weak_ptr<clsEffect> frameHandle = frameEffect;
    // With the local owners gone, the weak handles show whether the tree or a waiting removal
    // still keeps the effects alive.
    armatureEffect.reset();
    frameEffect.reset();

    // 0.55 s lies between the completion at 0.5 s and the removal at 0.6 s. The frame effect has
    // already ended at 0.4 s.
    bed.advance(0.55); // the armature completed; its removal waits
    ASSERT_FALSE(armatureHandle.expired());
    holder->removeFromParent();
    const std::weak_ptr<engine::Node> holderHandle = holder;
    holder.reset();
    bed.advance(1);
    EXPECT_TRUE(holderHandle.expired());
    EXPECT_TRUE(armatureHandle.expired());
    EXPECT_TRUE(frameHandle.expired());
    // Removing the holder also cancels the waiting call, so the listener is not run for an effect
    // that is gone.
    EXPECT_FALSE(finished);
}

TEST_F(Effect, AListenerMayRemoveTheEffectsParent) {
    auto holder = std::make_shared<engine::Node>();
    scene->addChild(holder);
    auto effect = playEffect(kArmatureOnce, 0, holder.get());
    int finished = 0;
    effect->addEffectFinishEventListener([&] {
        ++finished;
        holder->removeFromParent();
    });
    bed.advance(0.6 + kFrame);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(holder->parent(), nullptr);
    // The listener detached only the holder. The effect has no parent because its own removal
    // still ran after the listener returned.
    EXPECT_FALSE(inTree(*effect));
    bed.advance(1);
    EXPECT_EQ(finished, 1);
}

} // namespace
