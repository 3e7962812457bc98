/*
 * Plays hand-built battle actions on a running scene and checks what the cards, layers and
 * counters show as time advances. A test usually builds an action, passes it to play and then
 * advances by measured steps or drains until the actions are done. Two counters run through the
 * tests: actionCount holds the actions still open and pauseCount the nested pauses of the main
 * view. Both must return to their earlier values however an action ends. Table edits made at the
 * start add skills that reach the rarer paths.
 */
#include "CH/ch_common/RuleTestServices.h"
#include "PlaybackFixture.h"
#include "client/scene/battle/BattlePlaybackTiming.h"
#include "common/localRepository/LocalRepository.h"
#include "common/logic/config/GameData.h"
#include "platform/engine/Director.h"
#include "platform/ui/Labels.h"
#include "platform/ui/Widget.h"

#include <gtest/gtest.h>

namespace test {
namespace {

using playback::kBlockEffect;
using playback::kMissEffect;

// Skills the shipped tables lack: the staged forms of styles 1, 3, 4 and 5, an unstaged
// style 2, a staged style 2 whose intro and attack armatures loop, attacks whose effect has
// no row, a skill whose name armature has the name's bone, a type outside the styles and a
// projectile without its row.
std::string skillRow(int id, int type, int pause, int effectInfo, int effectAtk, const std::string& harm,
                     int fly = 0) {
    // The parameters fill the columns that differ between the test skills and the rest is shared.
    // In harm, 300 goes with a first strike 300 ms into the attack, and 300\|150\|3\|1 with three
    // strikes 150 ms apart.
    return std::to_string(id) + ",t,t," + std::to_string(type) + "," + std::to_string(pause) +
           ",33001,attack_begin,," + std::to_string(effectInfo) + ",,skill_atk," + std::to_string(effectAtk) +
           ",attack,0,skill_hit,12,1,0,10000,0,0," + std::to_string(fly) + ",30002,0," + harm +
           ",hit,0,,,,,,,,,,,0,,,,,,,,,,";
}

// Each table has rows to add and ids to drop: the shipped effects 100 and 101 make way for looping
// ones. Ids 99002 and 99004 are used by skills above but get no row here, which is what their
// cases need.
const std::map<std::string, TableEdit> kTestSkills = {
    {"skillData.csv",
     {{skillRow(9101, 1, 1, 0, 33004, "300|0|1|0"), skillRow(9103, 3, 1, 0, 33004, "300|0|1|0"),
       skillRow(9104, 4, 1, 0, 33004, "300|0|1|0"), skillRow(9105, 5, 1, 0, 33004, "300|150|3|1"),
       skillRow(9202, 2, 0, 0, 33004, "300|0|1|0"), skillRow(9301, 2, 1, 99001, 99001, "300|0|1|0"),
       skillRow(9302, 2, 1, 0, 99002, "300|0|1|0"), skillRow(9303, 3, 0, 0, 99002, "300|0|1|0"),
       skillRow(9305, 5, 0, 0, 99002, "300|0|1|0"), skillRow(9106, 1, 0, 99003, 33004, "300|0|1|0"),
       skillRow(9400, 7, 0, 0, 33004, "300|0|1|0"), skillRow(9107, 1, 0, 0, 33004, "300|0|1|0", 99004)},
      {}}},
    // The block and miss effects loop here, so that a test sees them (their frames are absent).
    {"effectData.csv",
     {{"99001,test_loop,,3,0,60,0,0,0,0,0", "99003,test_name,,3,0,60,0,0,0,0,0",
       "100,ani_effect_100,res/Effects/100.plist,1,8,80,1,0,100,0,0",
       "101,ani_effect_101,res/Effects/101.plist,1,8,80,1,0,100,0,0"},
      {100, 101}}},
};

class BattlePlaybackTest : public PlaybackTest {
protected:
    void SetUp() override { startScene(1, kTestSkills); }

    // A hero strikes the first enemy card for `damage`.
    BattleAction heroStrike(int skillId, double damage, BattleActionKind kind = BattleActionKind::skill) {
        // Both cells are kept in the members for later checks. They are 0 until the first call, so
        // card(targetCell) must come after it.
        actorCell = firstCell(false);
        targetCell = firstCell(true);
        return skillAction(skillId, actorCell, {{1, {hitFor(targetCell, damage)}}}, kind);
    }

    int actorCell = 0;
    int targetCell = 0;
};

TEST_F(BattlePlaybackTest, EachStyleLandsItsHitsAndFinishesOnItsTimeline) {
    struct Case {
        int skill;
        const char* what;
        double hitAt;
        // When actionCount is back at 0. This may come before the hit: a card attack finishes with
        // its armature, so skill 9202 finishes at 0.2 s and hits at 0.3 s.
        double finishAt;
        bool staged;
        BattleActionKind kind = BattleActionKind::skill;
    };
    // Staging puts 0.5 s before the attack and 0.8 s after the last strike. Skill 9101 hits at 0.5
    // + 0.3 = 0.8 and finishes at 1.6. Skill 9105 strikes at 0.8, 0.95 and 1.1, so it finishes at
    // 1.9.
    const std::vector<Case> cases = {
        {1001, "on the spot", 0.3, 0.3, false},
        {2001, "on the spot with a name", 1.1, 1.1, false},
        {9202, "card attack, finished by its armature", 0.3, 0.2, false},
        {1004, "dash", 0.55, 0.55, false},
        {2004, "effect on targets", 0.8, 0.8, false},
        {2003, "full-screen effect, three hits", 0.3, 0.6, false},
        {9101, "staged on the spot", 0.8, 1.6, true},
        {2015, "staged card attack", 0.8, 0.7, true},
        {9103, "staged dash", 1.05, 1.85, true},
        {9104, "staged effect on targets", 0.8, 1.6, true},
        {9105, "staged full-screen effect", 0.8, 1.9, true},
        {2015, "delayed hit of a staged card attack", 0, 0, false, BattleActionKind::delaySkill},
        {2003, "delayed hit, three strikes", 0, 0.3, false, BattleActionKind::delaySkill},
        // Attack effects without their rows (99002 has none) fall through to the hits.
        {9302, "staged card attack without its armature", 0.8, 1.6, true},
        {9303, "dash without its effect", 0.3, 0.3, false},
        {9305, "full-screen effect without its armature", 0.3, 0.3, false},
        {9400, "a type outside the styles", 0.3, 0.3, false},
        {9107, "a projectile without its row lands at once", 0.3, 0.3, false},
    };
    constexpr double kSlack = 3 * ClientBed::kFrameSeconds;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Must come before the card is looked up, since it sets targetCell.
        const BattleAction action = heroStrike(c.skill, 30, c.kind);
        clsBattleObject& target = card(targetCell);
        const double hpBefore = target.hp;
        play(action);
        EXPECT_EQ(scene->actionCount, 1);
        EXPECT_EQ(scene->bPause, c.staged);
        if (c.staged) {
            EXPECT_TRUE(scene->shade->isVisible());
            // During a staging the two panels leave their resting order, which is their cell
            // number, and the actor lies above the target.
            EXPECT_EQ(scene->panels.at(actorCell)->localZOrder(), 105);
            EXPECT_EQ(scene->panels.at(targetCell)->localZOrder(), 51);
            EXPECT_EQ(scene->flyLayer->localZOrder(), clsBattlescene::kZFlyLayerStaged);
        }
        std::optional<double> hitAt;
        std::optional<double> finishAt;
        // t is the time before the frame just run, so something that happens in the first frame is
        // recorded as 0. That is why delayed hits expect 0, and the slack covers the difference of
        // a frame.
        for (double t = 0; t < 5 && (!hitAt || !finishAt); t += ClientBed::kFrameSeconds) {
            bed.advance(ClientBed::kFrameSeconds);
            if (!hitAt && target.hp < hpBefore) {
                hitAt = t;
            }
            if (!finishAt && scene->actionCount == 0) {
                finishAt = t;
                EXPECT_FALSE(scene->bPause);
                EXPECT_EQ(scene->pauseCount, 0);
            }
        }
        // An event that did not happen within 5 s leaves its optional empty, and the test stops
        // here before reading it.
        ASSERT_TRUE(hitAt && finishAt);
        EXPECT_NEAR(*hitAt, c.hitAt, kSlack);
        EXPECT_NEAR(*finishAt, c.finishAt, kSlack);
        // The loop may leave after the first of several strikes. The extra second lets the others
        // land, so that the whole 30 is counted.
        bed.advance(1);
        EXPECT_EQ(target.hp, hpBefore - 30);
        EXPECT_FALSE(scene->shade->isVisible());
        if (c.staged) {
            EXPECT_EQ(scene->flyLayer->localZOrder(), clsBattlescene::kZFlyLayerAfterStaging);
            EXPECT_EQ(scene->panels.at(actorCell)->localZOrder(), actorCell);
            EXPECT_EQ(scene->panels.at(targetCell)->localZOrder(), targetCell);
        }
        // Gives the target its hit points back so that the cases do not wear it down.
        target.hp = hpBefore;
    }
}

TEST_F(BattlePlaybackTest, StrikesShowTheirShareOfTheRecordedDamage) {
    // Numbers can be shifted at random; without this the exact comparison of positions would not
    // hold.
    test::ScriptedRandom noJitter;
    // Skill 2003 strikes three times, so the recorded 300 is shown as 100 per strike. The hit
    // points are read after play, which is early enough because the first strike lands 0.3 s
    // later.
    play(heroStrike(2003, 300));
    clsBattleObject& target = card(targetCell);
    const double hpBefore = target.hp;
    std::vector<double> shownAt;
    for (double t = 0; t < 1; t += ClientBed::kFrameSeconds) {
        const std::size_t before = numbers().size();
        bed.advance(ClientBed::kFrameSeconds);
        // Entries beyond the earlier size appeared in this frame, so each number is timed once.
        for (std::size_t i = before; i < numbers().size(); ++i) {
            EXPECT_EQ(numbers()[i].kind, NumberTypeHarm);
            EXPECT_EQ(numbers()[i].value, 100);
            EXPECT_EQ(numbers()[i].position, target.position);
            shownAt.push_back(t);
        }
    }
    ASSERT_EQ(shownAt.size(), 3u);
    EXPECT_NEAR(shownAt[1] - shownAt[0], 0.15, 2 * ClientBed::kFrameSeconds);
    EXPECT_NEAR(shownAt[2] - shownAt[1], 0.15, 2 * ClientBed::kFrameSeconds);
    EXPECT_EQ(target.hp, hpBefore - 300);

    play(heroStrike(1001, 0.4));
    drainActions();
    ASSERT_FALSE(numbers().empty());
    EXPECT_EQ(numbers().back().value, 1) << "a fraction shows at least 1";
}

TEST_F(BattlePlaybackTest, DeathsPlayAtTheBlowOrAtTheFinish) {
    clsBattleObject& target = card(firstCell(true));
    // The damage equals the hit points on display, so the blow itself brings the card to 0 and it
    // dies without waiting for the action's finish.
    TargetResult fatal = hitFor(target.index, target.hp);
    fatal.dead = true;
    play(skillAction(1001, firstCell(false), {{1, {fatal}}}));
    bed.advance(0.3 + ClientBed::kFrameSeconds);
    EXPECT_EQ(target.getState(), "StateDeath") << "killed by the blow";

    clsBattleObject& other = card(firstCell(true, target.index));
    // Marked dead but hurt by just 1: the display does not reach 0, so the death has to come from
    // the finish.
    TargetResult markedOnly = hitFor(other.index, 1);
    markedOnly.dead = true;
    play(skillAction(2003, firstCell(false), {{1, {markedOnly}}}));
    // Skill 2003 strikes first at 0.3 s and finishes at 0.6 s, so 0.35 s lies between the blow and
    // the finish.
    bed.advance(0.35);
    EXPECT_TRUE(other.isDead);
    EXPECT_NE(other.getState(), "StateDeath") << "its display hit points are left";
    drainActions();
    EXPECT_EQ(other.getState(), "StateDeath") << "dies at the finish";
}

TEST_F(BattlePlaybackTest, HealDrainAndReflectShowTheirNumbersWhereTheyLand) {
    test::ScriptedRandom noJitter;
    const int hero = firstCell(false);
    const int enemy = firstCell(true);
    clsBattleObject& actor = card(hero);
    clsBattleObject& target = card(enemy);
    // Leaves the hero room to be healed by 15 and then by 60.
    actor.hp -= 200;
    const double actorHp = actor.hp;
    const double targetHp = target.hp;
    TargetResult blow = hitFor(enemy, 50);
    blow.refelect = 40;
    blow.suck = 15;
    play(skillAction(1001, hero, {{1, {blow}}}));
    drainActions();
    EXPECT_EQ(target.hp, targetHp - 50);
    EXPECT_EQ(actor.hp, actorHp - 40 + 15);
    // One blow gives three numbers in this order: the damage on the target, the reflected 40 on
    // the actor and the 15 drained back to the actor.
    std::vector<ShownNumber> shown = numbers();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].kind, NumberTypeHarm);
    EXPECT_EQ(shown[0].position, target.position);
    EXPECT_EQ(shown[1].kind, NumberTypeHarm);
    EXPECT_EQ(shown[1].value, 40);
    EXPECT_EQ(shown[1].position, actor.position);
    EXPECT_EQ(shown[2].kind, NumberTypeHeal);
    EXPECT_EQ(shown[2].value, 15);
    EXPECT_EQ(shown[2].position, actor.position);

    bed.advance(1);
    TargetResult heal;
    heal.pos = hero;
    heal.hit = true;
    heal.heal = 60;
    play(skillAction(1005, hero, {{1, {heal}}}));
    drainActions();
    EXPECT_EQ(actor.hp, actorHp - 40 + 15 + 60);
    ASSERT_FALSE(numbers().empty());
    EXPECT_EQ(numbers().back().kind, NumberTypeHeal);
    EXPECT_EQ(numbers().back().value, 60);
}

TEST_F(BattlePlaybackTest, MissesAndBlocksShowTheirEffects) {
    const int enemy = firstCell(true);
    TargetResult missed;
    missed.pos = enemy;
    missed.hit = false;
    play(skillAction(1001, firstCell(false), {{1, {missed}}}));
    // The strike lands 0.3 s after the start; two more frames allow for its effect to appear.
    bed.advance(0.3 + 2 * ClientBed::kFrameSeconds);
    EXPECT_EQ(effects(), std::vector<int>{kMissEffect});
    EXPECT_EQ(card(enemy).getState(), "StateMiss");
    EXPECT_TRUE(numbers().empty());
    drainActions();
    bed.advance(2);

    TargetResult blocked = hitFor(enemy, 20);
    blocked.withstand = true;
    play(skillAction(1001, firstCell(false), {{1, {blocked}}}));
    bed.advance(0.3 + 2 * ClientBed::kFrameSeconds);
    // The miss effect is still listed because it loops in the test tables, so the block effect is
    // added after it.
    EXPECT_EQ(effects(), (std::vector<int>{kMissEffect, kBlockEffect}));
    EXPECT_EQ(numbers().size(), 1u) << "a block still shows the damage";
}

TEST_F(BattlePlaybackTest, ProjectilesFlyAndTheirDelayedHitLandsAtOnce) {
    // The launch holds a flight time of 600 ms and no damage. The damage comes in a separate
    // delayed action, played further down.
    TargetResult launched;
    launched.pos = firstCell(true);
    launched.delay = 600;
    const int hero = firstCell(false);
    const double hpBefore = card(launched.pos).hp;
    play(skillAction(1003, hero, {{1, {launched}}}));
    bed.advance(0.8 + ClientBed::kFrameSeconds);
    ASSERT_EQ(flights().size(), 1u);
    const clsEffect* fly = flights()[0];
    EXPECT_EQ(fly->type(), 31001);
    EXPECT_EQ(scene->flyLayer->children().size(), 2u) << "with its trail";
    EXPECT_NEAR(fly->rotation(), playback::projectileAngle(card(hero).position, card(launched.pos).position),
                1e-9);
    // The flight starts at about 0.8 s and takes 0.6 s, so at about 1.5 s it must be over.
    bed.advance(0.7);
    EXPECT_TRUE(scene->flyLayer->children().empty()) << "both gone on arrival";
    EXPECT_EQ(card(launched.pos).hp, hpBefore) << "the launch carries no damage";
    drainActions();

    // A delayed hit has no wind-up or flight of its own: it lands and finishes within one frame.
    play(skillAction(1003, hero, {{1, {hitFor(launched.pos, 25)}}}, BattleActionKind::delaySkill));
    bed.advance(ClientBed::kFrameSeconds);
    EXPECT_EQ(card(launched.pos).hp, hpBefore - 25);
    EXPECT_EQ(scene->actionCount, 0);
}

// Start and end share the same y, so the sign of the angle must come from the x direction alone:
// -90 to the left and 90 to the right.
TEST_F(BattlePlaybackTest, AProjectileFlyingLeftOnItsRowPointsLeft) {
    bool arrived = false;
    scene->showFly(
        31001, {400, 500}, {100, 500}, [&] { arrived = true; }, 0.5, 0);
    ASSERT_EQ(flights().size(), 1u);
    EXPECT_NEAR(flights()[0]->rotation(), -90, 1e-9);
    scene->showFly(
        31001, {100, 500}, {400, 500}, [] {}, 0.5, 0);
    ASSERT_EQ(flights().size(), 2u);
    EXPECT_NEAR(flights()[1]->rotation(), 90, 1e-9);
    bed.advance(0.5 + ClientBed::kFrameSeconds);
    EXPECT_TRUE(arrived);
}

TEST_F(BattlePlaybackTest, ActionsWithoutTheirRowsStillLandAndFinish) {
    // No skill row means no timing to follow, so the damage must land within one frame and the
    // action must still close.
    const BattleAction unknown = heroStrike(99999, 45);
    const double hpBefore = card(targetCell).hp;
    play(unknown);
    bed.advance(ClientBed::kFrameSeconds);
    EXPECT_EQ(card(targetCell).hp, hpBefore - 45);
    EXPECT_EQ(scene->actionCount, 0);

    // A staged intro, a looping one and an attack armature that never ends.
    play(heroStrike(9301, 10));
    EXPECT_TRUE(scene->bPause);
    drainActions();
    EXPECT_EQ(scene->actionCount, 0);
    EXPECT_EQ(scene->pauseCount, 0);
    // 45 from the unknown skill and 10 from this one.
    EXPECT_EQ(card(targetCell).hp, hpBefore - 55);

    // Armatures taken away before their end (as between waves).
    play(heroStrike(9301, 10));
    bed.advance(0.6);
    // Takes the armatures away in mid-play. The action must still finish and undo its pause,
    // although no armature is left to report its end.
    scene->effectLayer->removeAllChildren();
    drainActions();
    EXPECT_EQ(scene->actionCount, 0);
    EXPECT_EQ(scene->pauseCount, 0);
}

TEST_F(BattlePlaybackTest, TheStagedPauseIsUndoneOnceByItsOwnAction) {
    scene->pauseMainView(); // the tutorial's
    play(heroStrike(2015, 10));
    // Pauses nest: one made by the test and one by the staging. The finish takes back its own, so
    // the view stays paused until the test resumes it.
    EXPECT_EQ(scene->pauseCount, 2);
    drainActions();
    EXPECT_EQ(scene->pauseCount, 1);
    bed.advance(1);

    // A delayed hit of a staged skill made no pause and undoes none.
    play(heroStrike(2015, 10, BattleActionKind::delaySkill));
    drainActions();
    bed.advance(1);
    // Undoing a pause here would bring the count to 0 and resume a view that the test still holds
    // paused.
    EXPECT_EQ(scene->pauseCount, 1);
    EXPECT_TRUE(scene->bPause);
    scene->resumeMainView();
    EXPECT_FALSE(scene->bPause);
}

TEST_F(BattlePlaybackTest, BuffEndsAndPoisonTicksFinishAtOnce) {
    test::ScriptedRandom noJitter;
    clsBattleObject& target = card(firstCell(true));
    const double hpBefore = target.hp;
    BattleAction poison;
    poison.pos = target.index;
    poison.kind = BattleActionKind::poisoning;
    poison.poisoningValue = 30;
    play(poison);
    // Checked without advancing a frame: these actions do their work inside the call that plays
    // them.
    EXPECT_EQ(scene->actionCount, 0);
    EXPECT_EQ(target.hp, hpBefore - 30);
    ASSERT_EQ(numbers().size(), 1u);
    EXPECT_EQ(numbers()[0].kind, NumberTypePoisioning);
    EXPECT_EQ(numbers()[0].value, 30);
    poison.poisoningValue = 0;
    play(poison);
    EXPECT_EQ(numbers().size(), 1u) << "nothing lost, nothing shown";

    BattleAction ended;
    ended.pos = target.index;
    ended.kind = BattleActionKind::removeBuff;
    ended.removeBuffId = g_buffDataConfig.begin()->id;
    play(ended);
    EXPECT_EQ(scene->actionCount, 0);
    EXPECT_NE(target.buffLackFlags, 0u) << "a removal before its addition is remembered";

    // Cell 99 has no card and the next call passes no action at all. Neither may leave an action
    // counted as open.
    BattleAction empty = poison;
    empty.pos = 99;
    play(empty);
    scene->playAction(nullptr);
    EXPECT_EQ(scene->actionCount, 0);
}

TEST_F(BattlePlaybackTest, TheFinalBlowZoomSlowsThenRestoresTheChosenSpeed) {
    g_localRepository.set("index", "account");
    g_localRepository.set("account", Value::table());
    // The account table has to exist before a setting can be put in it, and chosenTimeScale below
    // reads the result.
    g_localRepository.get("account").set("gameSpeed", 1.5);
    engine::Scheduler& scheduler = engine::director().scheduler();
    scheduler.setTimeScale(scene->chosenTimeScale());
    ASSERT_EQ(scheduler.timeScale(), 1.5);
    scene->showLastHitted(2);
    EXPECT_EQ(scheduler.timeScale(), 0.3);
    // Frames are given in real seconds and the scene runs at 0.3 of them, so 0.1 s of scene time
    // takes 0.1 / 0.3, about 0.33 s. The extra frame covers rounding.
    bed.advance(0.1 / 0.3 + ClientBed::kFrameSeconds);
    EXPECT_NEAR(scene->scale(), 1.5, 1e-9);
    bed.advance(0.2 / 0.3 + ClientBed::kFrameSeconds);
    EXPECT_EQ(scheduler.timeScale(), 1.5);
    // The scale is back at 1.5, so these 0.2 s are worth 0.3 s of scene time in which the zoom
    // returns to 1.
    bed.advance(0.2);
    EXPECT_NEAR(scene->scale(), 1, 1e-9);
    EXPECT_EQ(scene->position(), (engine::Vec2{0, 0}));
    scene->showLastHitted(2);
    EXPECT_EQ(scheduler.timeScale(), 1.5) << "once per scene";
}

TEST_F(BattlePlaybackTest, AfterTheFinalBlowNoShakeStartsEvenWhenARunningOneEnds) {
    scene->shakeScene();
    EXPECT_TRUE(scene->bShaked);
    // The final blow comes while a shake is running. That shake must still clear bShaked when it
    // ends, yet its end must not allow a new one.
    scene->showLastHitted(5);
    bed.advance(2);
    EXPECT_FALSE(scene->bShaked) << "the running shake ended";
    scene->shakeScene();
    EXPECT_FALSE(scene->bShaked) << "refused for the rest of the scene";
}

TEST_F(BattlePlaybackTest, TheBlowOnTheLastStandingEnemyZoomsOnIt) {
    const int last = firstCell(true);
    // The first enemy cell is kept and the later ones up to 6 are sent the Death event, so the
    // fatal blow below falls on the last enemy standing.
    for (int cell = last + 1; cell <= 6; ++cell) {
        if (scene->battleObjects.contains(cell)) {
            card(cell).doEvent("Death");
        }
    }
    TargetResult fatal = hitFor(last, card(last).hp);
    fatal.dead = true;
    play(skillAction(1001, firstCell(false), {{1, {fatal}}}));
    bed.advance(0.3 + 2 * ClientBed::kFrameSeconds);
    EXPECT_TRUE(scene->bshowLastHitteded);
    EXPECT_EQ(engine::director().scheduler().timeScale(), 0.3);
    drainActions();
    EXPECT_EQ(card(last).getState(), "StateDeath");
}

TEST_F(BattlePlaybackTest, TwoCardAttacksAtOnceEachRestoreTheirOwnActor) {
    const int first = firstCell(false);
    const int second = firstCell(false, first);
    const int enemy = firstCell(true);
    // Both attacks are open together and each hides its actor's armature. If the actor were kept
    // in one shared place, the second would replace the first and leave that card hidden.
    play(skillAction(9202, first, {{1, {hitFor(enemy, 5)}}}));
    play(skillAction(9202, second, {{1, {hitFor(enemy, 5)}}}));
    bed.advance(ClientBed::kFrameSeconds);
    EXPECT_FALSE(card(first).armature()->isVisible());
    EXPECT_FALSE(card(second).armature()->isVisible());
    EXPECT_EQ(scene->actionCount, 2);
    drainActions();
    EXPECT_EQ(scene->actionCount, 0);
    EXPECT_TRUE(card(first).armature()->isVisible());
    EXPECT_TRUE(card(second).armature()->isVisible());
    EXPECT_TRUE(card(first).ui()->isVisible());
    EXPECT_TRUE(card(second).ui()->isVisible());
}

TEST_F(BattlePlaybackTest, TheStagedIntroCarriesTheActorsCardAndHidesTheActor) {
    const BattleAction staged = heroStrike(9301, 10);
    play(staged);
    // The intro follows the 0.5 s that open a staging, so it is looked for just after that.
    bed.advance(0.5 + 2 * ClientBed::kFrameSeconds);
    engine::Node* intro = scene->effectLayer->childByTag(playback::kTagSkillIntro);
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->position(), (engine::Vec2{320, 568}));
    EXPECT_FALSE(card(actorCell).armature()->isVisible());
    // Now about 1.6 s in. The intro's armature loops, so its removal cannot rely on the animation
    // stopping by itself. The attack's armature loops as well and stays until the action finishes.
    bed.advance(1.1);
    EXPECT_EQ(scene->effectLayer->childByTag(playback::kTagSkillIntro), nullptr)
        << "removed after its movement";
    EXPECT_NE(scene->effectLayer->childByTag(playback::kTagCardAttack), nullptr);
    drainActions();
    EXPECT_EQ(scene->effectLayer->childByTag(playback::kTagCardAttack), nullptr);
    EXPECT_TRUE(card(actorCell).armature()->isVisible());
}

TEST_F(BattlePlaybackTest, AnUnstagedFlightWaitsOutAStagingFrozen) {
    scene->pauseMainView();
    bool arrived = false;
    scene->showFly(
        31001, {100, 100}, {100, 600}, [&] { arrived = true; }, 0.5, 0);
    ASSERT_EQ(flights().size(), 1u);
    const engine::Vec2 start = flights()[0]->position();
    // Twice the flight time of 0.5 s, so an unfrozen flight would have arrived. After the resume
    // the full 0.5 s is still to be flown.
    bed.advance(1);
    EXPECT_FALSE(arrived);
    EXPECT_EQ(flights()[0]->position(), start);
    scene->resumeMainView();
    bed.advance(0.5 + ClientBed::kFrameSeconds);
    EXPECT_TRUE(arrived);

    // The last argument is now 1, which sends the flight to flyLayerMax, while the 0 used before
    // sent it to flyLayer.
    scene->pauseMainView();
    scene->showFly(
        31001, {100, 100}, {100, 600}, [] {}, 0.5, 1);
    EXPECT_TRUE(flights().empty()) << "a staged skill's flight goes above the shade";
    EXPECT_FALSE(scene->flyLayerMax->children().empty());
    scene->resumeMainView();
}

TEST_F(BattlePlaybackTest, TheFinalBlowDuringAStagingSlowsWithoutZooming) {
    scene->pauseMainView();
    scene->showLastHitted(4);
    EXPECT_EQ(engine::director().scheduler().timeScale(), 0.3);
    // The slow motion lasts 0.2 s of scene time, which takes about 0.67 s at a scale of 0.3.
    bed.advance(0.2 / 0.3 + 2 * ClientBed::kFrameSeconds);
    EXPECT_EQ(engine::director().scheduler().timeScale(), scene->chosenTimeScale());
    EXPECT_EQ(scene->scale(), 1);
    EXPECT_EQ(scene->position(), (engine::Vec2{0, 0}));
    scene->resumeMainView();
}

TEST_F(BattlePlaybackTest, BackgroundEffectsStackInTheSpaceLayerUntilTheNextSkill) {
    // A looping frame animation, which stays until its owner removes it.
    scene->showSpace(31001, {320, 568});
    scene->showSpace(31001, {320, 568});
    // A copy of the list: it keeps hold of the two nodes whatever happens to the layer's own list.
    const std::vector<engine::NodePtr> shown = scene->spaceLayer->children();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->localZOrder(), 0);
    EXPECT_EQ(shown[1]->localZOrder(), 1);
    // The newer effect starts transparent above the older one and fades in within 0.2 s.
    EXPECT_EQ(shown[1]->opacity(), 0);
    bed.advance(0.2 + ClientBed::kFrameSeconds);
    EXPECT_EQ(shown[1]->opacity(), 255);
    play(heroStrike(1001, 1));
    EXPECT_TRUE(scene->spaceLayer->children().empty());
}

TEST_F(BattlePlaybackTest, NumbersJitterUpwardsOrNotAtAll) {
    // The first number uses 2 and 37: the 2 selects a shift and the 37 is its size, taken from y.
    // The second number uses the 1, which means no shift and no further draw.
    test::ScriptedRandom draws({2, 37, 1});
    clsBattleObject& target = card(firstCell(true));
    BattleAction poison;
    poison.pos = target.index;
    poison.kind = BattleActionKind::poisoning;
    poison.poisoningValue = 5;
    play(poison);
    play(poison);
    ASSERT_EQ(numbers().size(), 2u);
    EXPECT_EQ(numbers()[0].position, (engine::Vec2{target.position.x, target.position.y - 37}));
    EXPECT_EQ(numbers()[1].position, target.position);
}

TEST_F(BattlePlaybackTest, AnUnstagedNameShowsOverTheActorThenTheAttackFollows) {
    play(heroStrike(9106, 10));
    bed.advance(2 * ClientBed::kFrameSeconds);
    engine::Armature* shownName = nullptr;
    for (const engine::NodePtr& child : scene->effectLayer->children()) {
        if (auto* armature = dynamic_cast<engine::Armature*>(child.get())) {
            shownName = armature->armatureName() == "test_name" ? armature : shownName;
        }
    }
    ASSERT_NE(shownName, nullptr);
    EXPECT_EQ(shownName->position(), card(actorCell).position);
    // The name is shown by a label on this bone. It reads "t" because skillRow writes that in its
    // name columns.
    const auto* label = dynamic_cast<const ui::BitmapLabel*>(shownName->bone("jinengming")->display(0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->string(), "t");
    const double hpBefore = card(targetCell).hp;
    // The name takes 0.8 s and the wind-up 0.3 s, so the hit is due at 1.1 s. Two frames have
    // already run, so this stops one frame short of it, and the next three frames pass it.
    bed.advance(0.8 + 0.3 - 3 * ClientBed::kFrameSeconds);
    EXPECT_EQ(card(targetCell).hp, hpBefore) << "the attack waits out the name";
    bed.advance(3 * ClientBed::kFrameSeconds);
    EXPECT_EQ(card(targetCell).hp, hpBefore - 10);
}

TEST_F(BattlePlaybackTest, AStagingFreezesUnstagedStrikesButNotTheirFinish) {
    const BattleAction blow = heroStrike(1001, 20);
    clsBattleObject& target = card(targetCell);
    const double hpBefore = target.hp;
    scene->pauseMainView();
    play(blow);
    // Far longer than the 0.3 s wind-up, so the strike would have landed if the view were running.
    bed.advance(2);
    EXPECT_EQ(target.hp, hpBefore) << "the wind-up waits on the frozen background";
    EXPECT_EQ(scene->actionCount, 1);
    scene->resumeMainView();
    drainActions();
    EXPECT_EQ(target.hp, hpBefore - 20);

    play(blow);
    bed.advance(3 * ClientBed::kFrameSeconds); // at its hits step
    scene->pauseMainView();
    // The action is past its wind-up's start when the pause comes. Its finish is not frozen and
    // closes the count, while the damage waits for the resume, so a closed action does not mean
    // that its strike has landed.
    drainActions();
    EXPECT_EQ(scene->actionCount, 0) << "the finish runs on the scene";
    EXPECT_EQ(target.hp, hpBefore - 20) << "the strike is still frozen";
    scene->resumeMainView();
    bed.advance(0.3);
    // 20 from the first blow and 20 from this one, whose strike lands after the view resumes.
    EXPECT_EQ(target.hp, hpBefore - 40);
}

} // namespace
} // namespace test
