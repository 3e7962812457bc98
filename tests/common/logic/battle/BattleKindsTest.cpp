// The battle kinds: waves and their limits, the story line-up, the prologue, the bosses,
// keepers and line-ups, replays, and what each kind reports at its end.

#include "BattleTestBase.h"
#include "common/logic/battle/BattleSetupError.h"
#include "common/logic/battle/PrologBattle.h"
#include "common/logic/battle/PvBBattle.h"
#include "common/logic/battle/PvDBattle.h"
#include "common/logic/battle/PvFBattle.h"
#include "common/logic/battle/PvFbBattle.h"
#include "common/logic/battle/PvKBattle.h"
#include "common/logic/battle/PvPBattle.h"
#include "common/logic/battle/RealTimeBattle.h"
#include "common/logic/checkpoint/WorldBoss.h"

#include <limits>

namespace {

using test::BattleTestBase;
using test::playerWith;

// Sets up small tables, starts the different battle classes on them and checks who stands in which
// cell, when and how the battle ends, and what is sent or kept afterwards. Cells 1 to 6 belong to
// the enemies and 7 to 12 to the heroes, so hero position 5 is cell 11. Ticks are 100 ms: a unit
// of speed 3000 strikes in the first tick and again 3000 ms later, while a speed of 100000 keeps
// it from attacking during a short test. Tables must be installed before a battle is initialised;
// tests that go through start() leave that step to it.
constexpr int kLead = 50000;

// Stores the reports by value, so a test can read them after the battle that sent them has ended.
// Nothing is cleared between battles unless the test does it.
struct Outbox : BattleMessenger {
    void sendReport(const BattleEndReport& report) override { sent.push_back(report); }
    std::vector<BattleEndReport> sent;
};

// Keeps copies of the records, which lets a test feed one back into a replay.
struct Keeper : BattleRecordKeeper {
    void keepRecord(const BattleRecord& record) override { kept.push_back(record); }
    std::vector<BattleRecord> kept;
};

class BattleKinds : public BattleTestBase {
protected:
    // These are defaults: a test that writes the same id again before installing replaces the row.
    // The constructors of the derived fixtures run after this one and rely on that too.
    BattleKinds() {
        // A hero that kills an enemy with each hit, and weak enemies.
        world.record(1, {{FvField::hp, 10000}, {FvField::atk, 1000000}, {FvField::speed, 3000}});
        world.record(11, {{FvField::hp, 100}, {FvField::speed, 100000}});
        world.hero(kLead, 1, {.normal = {{kAttack, 10000}}});
    }

    // Runs a client battle to its end with the end report and record captured.
    void finish(clsBattle& fight) {
        fight.setMessenger(&outbox);
        fight.setRecordKeeper(&keeper);
        fight.runToEnd();
    }

    Outbox outbox;
    Keeper keeper;
};

TEST_F(BattleKinds, TheLimitGrowsWithTwoAndThreeWavesOnly) {
    const std::vector<int> wave = {0, 0, 0, kEnemy, 0, 0};
    // A second and a third wave add 30000 ms each: 90000, 120000, 150000. Four waves fall back to
    // the limit of a single one.
    const std::pair<int, double> cases[] = {{1, 90000}, {2, 120000}, {3, 150000}, {4, 90000}};
    for (const auto& [waves, limit] : cases) {
        world.checkpoint(1, std::vector<std::vector<int>>(static_cast<std::size_t>(waves), wave));
        EXPECT_EQ(start().endTime(), limit) << waves;
    }
    // Row 1 still holds four waves at this point, yet this kind has a fixed limit of its own.
    clsPvDBattle expel;
    expel.C_init(1, 1, playerWith({kHero}));
    EXPECT_EQ(expel.endTime(), 30000);
}

TEST_F(BattleKinds, AClearedWaveIsReplacedInTheSameTickAndProjectilesInFlightVanish) {
    // Hero 2 shoots at 100 ms (landing at 2100); hero 1 clears the first wave at 1000 ms.
    world.effect(102, 1, Enum_Target::Sigle, Enum_Type::Atk).flySpeed = 1000;
    world.record(2, {{FvField::hp, 10000}, {FvField::atk, 1}, {FvField::speed, 3000}});
    world.hero(2, 2, {.normal = {{102, 10000}}});
    // Speed 4000 delays the first attack to 1000 ms, so the shot of hero 2 is already in the air
    // when the wave falls.
    world.record(1, {{FvField::hp, 10000}, {FvField::atk, 1000000}, {FvField::speed, 4000}});
    // With speed 3000 the second wave's enemy is ready at once. That it has no cast yet after the
    // tick at 1000 ms therefore shows that a new wave waits for the next tick.
    world.record(12, {{FvField::hp, 100000}, {FvField::speed, 3000}});
    world.npc(12, 12, {.normal = {{kAttack, 10000}}});
    world.checkpoint(1, {{0, 0, 0, kEnemy, 0, 0}, {0, 0, 0, 12, 0, 0}});
    start(playerWith({kHero, 2}));
    ticks(10);
    EXPECT_EQ(battle->checkpointIndex(), 2);
    EXPECT_EQ(battle->checkpointCount(), 2);
    EXPECT_TRUE(battle->isNewCheckpoint());
    EXPECT_FALSE(unit(4).isDead()); // the new wave stands in the same tick
    EXPECT_TRUE(castsOf(4).empty());
    ticks(1);
    EXPECT_FALSE(battle->isNewCheckpoint());
    EXPECT_EQ(castsOf(4).size(), 1u); // it acts from the next tick on
    // Takes the clock to 2600 ms, well past the 2100 ms at which the projectile would have landed,
    // so the absence of a delaySkill action means that it was dropped.
    ticks(15);
    for (const BattleAction& action : actions()) {
        EXPECT_NE(action.kind, BattleActionKind::delaySkill);
    }
}

// Notes, for each unit of a wave as it is built, which unit the ultimate slot holds.
class WaveWatch : public clsPvEBattle {
public:
    std::vector<const clsBattleEntity*> pendingAtBuild;

protected:
    // The note is taken before the base class builds the unit, so it shows the slot as it was when
    // the cell was about to be reused. The first wave is noted too, during C_init.
    void buildWaveUnit(clsBattleEntity& unit, const NpcRow& npc) override {
        pendingAtBuild.push_back(pendingUltimate());
        clsPvEBattle::buildWaveUnit(unit, npc);
    }
};

TEST_F(BattleKinds, AWaveChangeForgetsTheLastEnemysUltimateBeforeItsCellIsRebuilt) {
    // The enemy asks for its ultimate, casts it and dies of the reflection in tick 1; the
    // next wave is built in its cell in the same tick.
    world.record(1, {{FvField::hp, 10000}, {FvField::refelect, 10000}, {FvField::speed, 100000}});
    world.record(
        11, {{FvField::hp, 100}, {FvField::atk, 1000}, {FvField::speed, 100000}, {FvField::power, 10000}});
    // The ultimate is an ordinary hit, since only an attack on the hero can be reflected. With
    // speed 100000 the enemy has no normal attack in this tick, so its death comes from the
    // ultimate.
    world.npc(kEnemy, 11, {.normal = {{kAttack, 10000}}, .active = kAttack});
    world.checkpoint(1, {{0, 0, 0, kEnemy, 0, 0}, {0, 0, 0, kEnemy, 0, 0}});
    world.install();
    BattlePlayer player = playerWith({kHero});
    player.checkpointRecords[1] = {};
    WaveWatch watch;
    watch.C_init(1, 7, player);
    watch.onTick(100);
    ASSERT_EQ(watch.checkpointIndex(), 2);
    // One enemy in each of two waves gives two notes; index 1 belongs to the second wave.
    ASSERT_EQ(watch.pendingAtBuild.size(), 2u);
    EXPECT_EQ(watch.pendingAtBuild[1], nullptr); // nothing points into the cell being rebuilt
    EXPECT_EQ(watch.pendingUltimate(), nullptr);
}

// The kills fall at 100 and 1100 ms. The win is decided at the start of the following tick, before
// the clock moves, so the battle's time stays 1100 and does not become 1200.
TEST_F(BattleKinds, ClearingTheLastWaveWinsAtTheNextTickWithTheClearingTime) {
    world.checkpoint(1, {{0, 0, 0, kEnemy, 0, 0}, {0, 0, 0, kEnemy, 0, 0}});
    world.record(1, {{FvField::hp, 10000}, {FvField::atk, 1000000}, {FvField::speed, 1000}});
    start();
    battle->runToEnd();
    EXPECT_EQ(battle->result(), Enum_Result::Win);
    EXPECT_EQ(battle->curTime(), 1100); // the second kill, one attack interval after the first
}

// Stage 5 has its row enemy in cell 4 and its story enemy in cell 5, so the occupied cell tells
// which waves were used. In the dialogue only the entry {1, 3, 2} places a hero, hero 3 in
// position 2, which is cell 8; the entry that starts with 2 adds nobody.
class StoryLineup : public BattleKinds {
protected:
    StoryLineup() {
        world.record(12, {{FvField::hp, 100}, {FvField::speed, 100000}});
        world.npc(12, 12, {});
        HeroRow& story = world.hero(3, 1, {.normal = {{kAttack, 10000}}});
        story.job = 1;
        story.quality = 1;
        CheckpointRow& stage = world.checkpoint(5, {{0, 0, 0, kEnemy, 0, 0}});
        stage.storyNpc = {{0, 0, 0, 0, 12, 0}};
        stage.dialogue = {{300001}};
        world.dialogue(300001, {{2, 0, 0}, {1, 3, 2}});
        player = playerWith({kLead, kHero});
    }

    // Keeps the order of heros(), so the tests check the order of the line-up as well as the
    // cells.
    std::vector<int> heroCells(const clsBattle& fight) const {
        std::vector<int> cells;
        for (const clsBattleEntity* hero : fight.heros()) {
            cells.push_back(hero->pos);
        }
        return cells;
    }

    BattlePlayer player;
};

TEST_F(StoryLineup, AFirstAttemptFightsTheDialoguesPartnersAndTheLeadAgainstTheStoryWaves) {
    world.install();
    clsPvEBattle first;
    first.C_init(5, 1, player);
    EXPECT_TRUE(first.isStoryMode());
    EXPECT_EQ(heroCells(first), (std::vector<int>{8, 11}));
    const clsBattleEntity& partner = *first.getEntity(8);
    EXPECT_EQ(partner.type, 3);
    // The growth is 20 for each level: 99 x 20 = 1980, added to the 1000000 of record 1.
    EXPECT_EQ(partner.state.get(FvField::atk), 1000000 + 1980); // level 99 growth of job 1, quality 1
    EXPECT_EQ(first.getEntity(11)->type, kLead);
    EXPECT_NE(first.getEntity(5), nullptr);
    EXPECT_EQ(first.getEntity(4), nullptr);
    EXPECT_EQ(first.battleRecord().isStoryMode, true);

    // The empty record turns the next battle into an ordinary attempt: the player's own team
    // stands in cells 7 and 8 and meets the row's enemy in cell 4.
    player.checkpointRecords[5] = {};
    clsPvEBattle second;
    second.C_init(5, 1, player);
    EXPECT_FALSE(second.isStoryMode());
    EXPECT_EQ(heroCells(second), (std::vector<int>{7, 8}));
    EXPECT_NE(second.getEntity(4), nullptr);
}

TEST_F(StoryLineup, TheLeadStaysOutWhenTheDialogueTakesPositionFive) {
    // Position 5 is where the lead would stand. The dialogue's hero takes the cell, and the lead
    // is left out instead of being moved elsewhere.
    world.dialogue(300001, {{1, 3, 5}});
    world.install();
    clsPvEBattle first;
    first.C_init(5, 1, player);
    EXPECT_EQ(heroCells(first), (std::vector<int>{11}));
    EXPECT_EQ(first.getEntity(11)->type, 3);
}

TEST_F(StoryLineup, StoryWavesAndRowWavesOfDifferentLengthStillEndTheBattle) {
    // More story waves than row waves: both story waves are fought and won.
    world.checkpoint(5, {{0, 0, 0, kEnemy, 0, 0}}).storyNpc = {{0, 0, 0, 0, 12, 0}, {0, 0, 0, 12, 0, 0}};
    world.install(); // the dialogue of the fixture stays
    clsPvEBattle longer;
    longer.C_init(5, 1, player);
    longer.runToEnd();
    EXPECT_EQ(longer.result(), Enum_Result::Win);
    // The row has a single wave, so reaching index 2 proves that the end test counts the story
    // waves and not the row's.
    EXPECT_EQ(longer.checkpointIndex(), 2);

    // Fewer: the one story wave decides.
    world.checkpoint(5, {{0, 0, 0, kEnemy, 0, 0}, {0, 0, 0, kEnemy, 0, 0}}).storyNpc = {{0, 0, 0, 0, 12, 0}};
    world.install();
    clsPvEBattle shorter;
    shorter.C_init(5, 1, player);
    EXPECT_EQ(shorter.endTime(), 120000); // the limit follows the row's waves
    shorter.runToEnd();
    EXPECT_EQ(shorter.result(), Enum_Result::Win);
    // The one story enemy falls in the first tick, and no second wave follows although the row
    // lists two.
    EXPECT_EQ(shorter.curTime(), 100);
}

TEST_F(BattleKinds, ThePrologueEndsASecondAfterTwoAreLeftOrAtItsLimit) {
    // With 1000000000 hit points this enemy outlasts the lead's hits of 1000000, while the other
    // enemy falls to the first one. That leaves exactly two units, the lead and this enemy.
    world.record(12, {{FvField::hp, 1000000000}, {FvField::speed, 100000}});
    world.npc(12, 12, {});
    world.checkpoint(kPrologCheckpoint, {{0, 0, 0, kEnemy, 12, 0}});
    world.install();
    clsPrologBattle prolog;
    prolog.C_init(kPrologCheckpoint, kPrologSeed, playerWith({kLead}));
    finish(prolog);
    EXPECT_EQ(prolog.result(), Enum_Result::End);
    EXPECT_EQ(prolog.curTime(), 1200); // two left after the tick at 100 ms
    EXPECT_TRUE(outbox.sent.empty());

    // Started on another row it never counts, and its limit still ends it.
    clsPrologBattle elsewhere;
    // Row 1 is not the prologue's checkpoint. Running out of time still gives End here, where a
    // campaign battle would give Timeout.
    elsewhere.C_init(1, kPrologSeed, playerWith({kLead}));
    elsewhere.runToEnd();
    EXPECT_EQ(elsewhere.result(), Enum_Result::End);
    EXPECT_EQ(elsewhere.curTime(), 90000);
}

// Lowers the hero's hit to 1000 and gives the boss 50000 hit points and no early attack, so the
// expected values after one tick are a plain subtraction of 1000.
class Bosses : public BattleKinds {
protected:
    Bosses() {
        world.record(1, {{FvField::hp, 10000}, {FvField::atk, 1000}, {FvField::speed, 3000}});
        world.record(13, {{FvField::hp, 50000}, {FvField::speed, 100000}});
        world.npc(13, 13, {}).type = 3;
        world.checkpoint(kWorldBossBattleCheckpoint, {{0, 13, 0, 0, 0, 0}});
    }
};

TEST_F(Bosses, TheWorldBossTakesTheServersHitPointsAndAMaximumOfZeroDoesNotKillIt) {
    world.install();
    struct Case {
        WorldBossInfo info;
        double hp;
        double maxHp;
    };
    // The last two values are the hit points and the maximum. Where the server sends neither, the
    // boss keeps the 50000 of its own record.
    const Case cases[] = {
        {{0.0, 5000.0, 20000.0}, 5000, 20000},
        {{0.0, 5000.75, 20000.5}, 5000, 20000.5}, // only the hit points are floored
        {{0.0, 5000.0, 0.0}, 5000, 5000},         // a lost maximum is raised to the hit points
        {{std::nullopt, std::nullopt, std::nullopt}, 50000, 50000},
    };
    for (const Case& c : cases) {
        clsPvBBattle boss;
        boss.C_init(1, c.info, playerWith({kHero}));
        const clsBattleEntity& unit = *boss.getEntity(2);
        EXPECT_EQ(unit.hp(), c.hp);
        EXPECT_EQ(unit.maxHp(), c.maxHp);
        EXPECT_TRUE(boss.heros()[0]->isAuto);
        boss.onTick(100);
        // The hero of speed 3000 has struck once by 100 ms, so 5000 becomes 4000. In the third
        // case a maximum taken as 0 would have left the boss dead before the hit.
        EXPECT_EQ(boss.getEntity(2)->hp(), c.hp - 1000); // alive after its first hit
    }
    for (const double sent : {std::numeric_limits<double>::quiet_NaN(), -5.0}) {
        clsPvBBattle boss;
        boss.C_init(1, {0.0, sent, 20000.0}, playerWith({kHero}));
        // ignoreDead is needed because getEntity returns null for a dead unit by default. The boss
        // is in its cell, but with 0 hit points.
        EXPECT_EQ(boss.getEntity(2, {.ignoreDead = true})->hp(), 0) << sent; // a dead boss
    }
}

TEST_F(Bosses, TheWorldBossWaveCollectsHalosButGivesThemToNobody) {
    world.record(3, {{FvField::atk, 50}});
    world.effect(501, 1, Enum_Target::Self, Enum_Type::Halo);
    world.effectRecord(501, 1, 3);
    world.npc(14, 11, {.passive = {501}});
    world.checkpoint(kWorldBossBattleCheckpoint, {{0, 13, 0, 14, 0, 0}});
    world.install();
    clsPvBBattle boss;
    boss.C_init(1, {}, playerWith({kHero}));
    const std::optional<FightingValue> own = getWorldBossState();
    ASSERT_TRUE(own);
    // Record 11 sets no attack, so a halo that was given out would show here as 50. The boss is
    // compared with its own state for the same reason.
    EXPECT_EQ(boss.getEntity(4)->state.get(FvField::atk), 0);
    EXPECT_EQ(boss.getEntity(2)->state.get(FvField::atk), own->get(FvField::atk));
}

TEST_F(Bosses, AClanBossCellBeatenAlreadyStaysEmptyAndTheLastEntryOfACellCounts) {
    world.record(11, {{FvField::hp, 3000}, {FvField::speed, 100000}});
    // The second wave is there to be ignored: the checkpoint count below stays 1, and beating the
    // first wave wins.
    world.factionBoss(7, {{kEnemy, kEnemy, kEnemy, kEnemy, kEnemy, 0}, {kEnemy, 0, 0, 0, 0, 0}});
    world.install();
    clsPvFbBattle boss;
    boss.C_init(7, 1,
                {{1, 0.0, 3000.0},
                 {2, 500.0, 0.0},
                 {2, 1000.25, 1200.0},
                 {4, std::numeric_limits<double>::quiet_NaN(), 3000.0},
                 {5, -5.0, 3000.0}},
                playerWith({kHero}));
    EXPECT_EQ(boss.getEntity(1, {.ignoreDead = true}), nullptr);
    EXPECT_EQ(boss.getEntity(2)->hp(), 1000.25); // the server's number, not its floor
    EXPECT_EQ(boss.getEntity(2)->maxHp(), 1200);
    EXPECT_EQ(boss.getEntity(3)->hp(), 3000); // no entry: the npc's own
    for (const int deadCell : {4, 5}) {       // NaN and a negative number: a dead cell
        EXPECT_EQ(boss.getEntity(deadCell, {.ignoreDead = true})->hp(), 0) << deadCell;
    }
    EXPECT_EQ(boss.checkpointCount(), 1);
    boss.onTick(100);
    // 1000.25 - 1000 = 0.25, so the unit is still alive. Flooring the server's number, as is done
    // for the world boss, would have let this hit kill it.
    EXPECT_EQ(boss.getEntity(2)->hp(), 0.25); // the fraction outlives the hero's hit of 1000
    finish(boss);
    EXPECT_EQ(boss.result(), Enum_Result::Win); // one wave only
    EXPECT_TRUE(outbox.sent.empty());
}

TEST_F(BattleKinds, AHaloOfAFirstWaveEnemyThatDiedWithoutABuffStrengthensTheNextWave) {
    world.record(3, {{FvField::atk, 50}});
    world.effect(501, 1, Enum_Target::Self, Enum_Type::Halo);
    world.effectRecord(501, 1, 3);
    world.npc(14, 11, {.passive = {501}});
    world.record(2, {});
    world.buff(1, 1, 1, 100000, 2);
    world.checkpoint(1, {{0, 0, 0, 14, 0, 0}, {0, 0, 0, kEnemy, 0, 0}});
    start();
    // Record 11 has no attack of its own, so the whole 50 comes from the halo, which also reaches
    // its bearer.
    EXPECT_EQ(unit(4).state.get(FvField::atk), 50);
    ticks(1);
    // Cell 4 now holds an enemy without passives. Its 50 is the halo of the dead first enemy,
    // still in force for the side.
    EXPECT_EQ(unit(4).state.get(FvField::atk), 50); // the second wave's enemy

    // A fresh battle on the same tables, so that the buff is the one difference from the run
    // above.
    start();
    unit(4).addBuff(1); // dying with a buff takes the halo away
    ticks(1);
    EXPECT_EQ(unit(4).state.get(FvField::atk), 0);
}

TEST_F(BattleKinds, AKeeperReplayFightsAtTheRecordedLevel) {
    HeroRow& card = world.hero(3, 11, {.normal = {{kAttack, 10000}}});
    card.job = 1;
    card.quality = 1;
    // The keeper is a hero card standing as an enemy, so its values grow with a level, here the
    // player's level of 10.
    world.keeper(1, {3, 0, 0, 0, 0, 0});
    world.record(1, {{FvField::hp, 10000}, {FvField::atk, 300}, {FvField::speed, 3000}});
    world.install();
    clsPvKBattle original;
    original.C_init(1, 5, playerWith({kHero}, 10));
    const double keeperAtk = original.getEntity(1)->state.get(FvField::atk);
    EXPECT_EQ(keeperAtk, 200); // ceil(4 x 5 x 10)
    finish(original);
    ASSERT_EQ(keeper.kept.size(), 1u);
    EXPECT_TRUE(outbox.sent.empty());

    clsPvKBattle replay;
    // The player passed in is level 50, for which the same formula would give 4 x 5 x 50 = 1000.
    // Getting 200 again shows that the level comes from the record.
    replay.C_Replay(keeper.kept.front(), playerWith({kHero}, 50));
    EXPECT_EQ(replay.getEntity(1)->state.get(FvField::atk), keeperAtk);
    replay.runToEnd();
    EXPECT_EQ(replay.digest(), original.digest());
}

TEST_F(BattleKinds, AKeepersHitPointsAreScaledWholeByHpPcAsAnEnemysAre) {
    world.record(3, {{FvField::hp, 500}});
    world.effect(502, 1, Enum_Target::Self, Enum_Type::Passivity);
    world.effectRecord(502, 1, 3);
    // Percentages count in ten-thousandths, so an hpPc of 5000 adds one half.
    world.record(12, {{FvField::hp, 1000}, {FvField::hpPc, 5000}, {FvField::speed, 100000}});
    world.hero(3, 12, {.normal = {{kAttack, 10000}}, .passive = {502}}); // no growth: job 0
    world.keeper(1, {3, 0, 0, 0, 0, 0});
    world.install();
    clsPvKBattle robbery;
    robbery.C_init(1, 5, playerWith({kHero}));
    const clsBattleEntity& unit = *robbery.getEntity(1);
    EXPECT_EQ(unit.hp(), 2250); // (1000 + 500) x 1.5; a partner would have 1000 + 500 + 500
    EXPECT_EQ(unit.maxHp(), 2250);
}

// Mirroring swaps the two halves of the field: position 6 stands in cell 3 and position 1 in cell
// 4. The enemies keep the order of the list passed in, not the order of their cells, so the
// fighter from position 6 comes first.
TEST_F(BattleKinds, AnOpponentsLineUpStandsMirroredAndActsInListOrder) {
    world.record(3, {{FvField::hp, 500}});
    world.effect(502, 1, Enum_Target::Self, Enum_Type::Passivity);
    world.effectRecord(502, 1, 3);
    world.hero(3, 11, {.normal = {{kAttack, 10000}}, .passive = {502}});
    world.install();
    PvPFighter back;
    back.pos = 6;
    back.type = 3;
    back.values.set(FvField::hp, 1000);
    back.values.set(FvField::speed, 3000);
    PvPFighter front = back;
    front.pos = 1;
    clsPvPBattle arena;
    arena.C_init({back, front}, 1, playerWith({kHero}));
    ASSERT_EQ(arena.enemys().size(), 2u);
    EXPECT_EQ(arena.enemys()[0]->pos, 3);
    EXPECT_EQ(arena.enemys()[1]->pos, 4);
    const clsBattleEntity& unit = *arena.getEntity(4);
    // 1000 from the fighter's values plus 500 from the passive. The maximum was fixed before the
    // passive was applied, so the hit points stand above it and must not be expected to stay
    // below.
    EXPECT_EQ(unit.hp(), 1500); // the passive came after maxHp was set
    EXPECT_EQ(unit.maxHp(), 1000);
    EXPECT_TRUE(arena.heros()[0]->isAuto);
    // The opponents' states go into the record, since no table row could supply them again for a
    // replay.
    EXPECT_EQ(arena.battleRecord().targetState->size(), 2u);
}

TEST_F(BattleKinds, ARealTimeBattleFightsTheGivenStatesInListOrderWithoutHalos) {
    world.record(3, {{FvField::hp, 500}});
    world.record(4, {{FvField::atk, 50}});
    world.effect(501, 1, Enum_Target::Self, Enum_Type::Halo);
    world.effectRecord(501, 1, 4);
    world.effect(502, 1, Enum_Target::Self, Enum_Type::Passivity);
    world.effectRecord(502, 1, 3);
    // One passive adds 500 hit points and the other is a halo of 50 attack, so the checks below
    // can tell which of the two took effect.
    world.hero(3, 11, {.normal = {{kAttack, 10000}}, .passive = {502, 501}});
    world.install();
    RealTimeEnemy first{5, 3, {}};
    first.state.set(FvField::hp, 1000);
    first.state.set(FvField::atk, 100);
    first.state.set(FvField::speed, 3500);
    first.state.set(FvField::power, 4000);
    RealTimeEnemy second{2, 3, first.state};
    second.state.set(FvField::speed, 2000);
    clsRealTimeBattle fight;
    fight.C_init(9, {first, second}, playerWith({kHero}));
    ASSERT_EQ(fight.enemys().size(), 2u);
    // Cells are used as given, without the mirroring of a line-up battle: 5 stays 5.
    EXPECT_EQ(fight.enemys()[0]->pos, 5);
    EXPECT_EQ(fight.enemys()[1]->pos, 2);
    const clsBattleEntity& unit = *fight.getEntity(5);
    EXPECT_EQ(unit.hp(), 1500); // the passive counts before maxHp is set
    EXPECT_EQ(unit.maxHp(), 1500);
    EXPECT_EQ(unit.state.get(FvField::atk), 100); // the halo is stored but given to nobody
    EXPECT_EQ(unit.cd, 500);
    EXPECT_EQ(unit.sp, 4000);
    // The enemies use their ultimates by themselves while the player's heroes do not, unlike the
    // line-up battle, where the heroes are automatic too.
    EXPECT_TRUE(unit.isAuto);
    EXPECT_FALSE(fight.heros()[0]->isAuto);
    EXPECT_EQ(fight.endTime(), 90000);
    // Its end test: the hero kills cell 5 at 100 ms and cell 2 with its next attack.
    finish(fight);
    EXPECT_EQ(fight.result(), Enum_Result::Win);
    // Speed 3000 puts the second attack 3000 ms after the one at 100.
    EXPECT_EQ(fight.curTime(), 3100);
    EXPECT_TRUE(outbox.sent.empty());

    clsRealTimeBattle offField;
    // Cell 7 lies on the heroes' side, and the second battle names cell 5 twice. Both are rejected
    // during set-up with an exception, before a tick is run.
    EXPECT_THROW(offField.C_init(9, {{7, 3, first.state}}, playerWith({kHero})), BattleSetupError);
    clsRealTimeBattle twoInACell;
    EXPECT_THROW(twoInACell.C_init(9, {first, first}, playerWith({kHero})), BattleSetupError);
}

TEST_F(BattleKinds, ReplaysReproduceTheirBattlesHalosAndStoryWavesIncluded) {
    // Heroes with a halo, presses from a player, a first story attempt.
    world.record(3, {{FvField::atk, 70}});
    world.effect(501, 1, Enum_Target::Self, Enum_Type::Halo);
    world.effectRecord(501, 1, 3);
    world.effect(601, 1, Enum_Target::All, Enum_Type::Atk);
    world.record(1, {{FvField::hp, 6000},
                     {FvField::atk, 200},
                     {FvField::speed, 1500},
                     {FvField::power, 8000},
                     {FvField::powerSpeed, 1000},
                     {FvField::critical, 3000}});
    world.hero(kLead, 1, {.normal = {{kAttack, 10000}}, .active = 601, .passive = {501}});
    world.record(11,
                 {{FvField::hp, 9000}, {FvField::atk, 150}, {FvField::speed, 1800}, {FvField::dodge, 1000}});
    world.checkpoint(5, {{0, 0, 0, kEnemy, 0, 0}}).storyNpc = {{kEnemy, 0, kEnemy, kEnemy, 0, 0}};
    world.install();
    clsPvEBattle original;
    original.C_init(5, 31, playerWith({kLead, kHero}));
    ASSERT_TRUE(original.isStoryMode());
    for (int tick = 0; !original.isEnded(); ++tick) {
        // Asks on every seventh tick whether or not the gauge is full. The lead starts at 8000 of
        // 10000, so the first request comes too early, and the later assertion makes sure that
        // some of them led to a cast.
        if (tick % 7 == 0) {
            original.onSpAtk(11); // the lead, placed in position 5 of the story line-up
        }
        original.onTick(100);
    }
    ASSERT_FALSE(original.spAtkOpts().empty());

    clsPvEBattle replay;
    replay.C_Replay(original.battleRecord());
    replay.setAutoUseSkill(true); // the recorded presses decide, not the auto switch
    EXPECT_FALSE(replay.heros()[0]->isAuto);
    // The record holds the states before halos, and the replay adds the 70 again. If the recorded
    // value already included it, the halo would count twice and the digests would differ.
    EXPECT_EQ(replay.getEntity(11)->state.get(FvField::atk),
              original.battleRecord().herosStates[0].state.get(FvField::atk) + 70);
    finish(replay);
    EXPECT_EQ(replay.digest(), original.digest());
    // The receivers are attached to the replay, so the empty lists show that a replay neither
    // reports nor keeps a record of itself.
    EXPECT_TRUE(outbox.sent.empty());
    EXPECT_TRUE(keeper.kept.empty());

    // A line-up battle's report replays with the heroes' halos as well.
    PvPFighter fighter;
    fighter.pos = 2;
    fighter.type = kHero;
    fighter.values.set(FvField::hp, 9000);
    fighter.values.set(FvField::atk, 300);
    fighter.values.set(FvField::speed, 1700);
    clsPvPBattle arena;
    arena.C_init({fighter}, 8, playerWith({kLead, kHero}));
    arena.runToEnd();
    clsPvPBattle report;
    report.C_Replay(arena.battleRecord());
    report.runToEnd();
    EXPECT_EQ(report.digest(), arena.digest());
}

TEST_F(BattleKinds, EachKindSendsItsOwnEndReport) {
    world.floor(3, {{0, 0, 0, kEnemy, 0, 0}});
    world.install();
    // The record for stage 1 keeps the campaign battles out of story mode, so they are fought with
    // the player's own team against the row's waves.
    const BattlePlayer player = [] {
        BattlePlayer cleared = playerWith({kHero});
        cleared.checkpointRecords[1] = {};
        return cleared;
    }();
    // The two names point into the strings of the report in the outbox. They stay valid until the
    // next reportOf call clears it, so each result has to be read before the next battle is run.
    struct Expected {
        const char* name;
        const char* awaited;
        std::optional<int> battleType;
    };
    auto reportOf = [&](clsBattle& fight) -> std::optional<Expected> {
        // Clearing first ties the result to this battle alone: an empty outbox after the run means
        // that this kind sent nothing.
        outbox.sent.clear();
        finish(fight);
        if (outbox.sent.empty()) {
            return std::nullopt;
        }
        EXPECT_EQ(outbox.sent.size(), 1u);
        const BattleEndReport& sent = outbox.sent.front();
        EXPECT_EQ(sent.claim, fight.claim());
        EXPECT_EQ(sent.claim.result, static_cast<int>(Enum_Result::Win));
        return Expected{sent.name.c_str(), sent.awaited.c_str(), sent.claim.battleType};
    };
    auto expectReport = [&](clsBattle& fight, const char* name, const char* awaited,
                            std::optional<int> type) {
        const std::optional<Expected> sent = reportOf(fight);
        ASSERT_TRUE(sent) << name;
        EXPECT_STREQ(sent->name, name);
        EXPECT_STREQ(sent->awaited, awaited);
        EXPECT_EQ(sent->battleType, type);
    };

    clsPvEBattle campaign;
    campaign.C_init(1, 1, player);
    expectReport(campaign, "battleCheck", "battleCheckResponse", std::nullopt);
    clsPvEBattle trial;
    // The type is set before C_init. It changes the name of the report and travels in the claim,
    // while the awaited answer stays that of a campaign battle.
    trial.setType(2);
    trial.C_init(1, 1, player);
    expectReport(trial, "expBattleCheck", "battleCheckResponse", 2);
    clsPvEBattle unknownTrial; // present but neither 1 nor 2: not taken for a campaign battle
    unknownTrial.setType(0);
    unknownTrial.C_init(1, 1, player);
    EXPECT_FALSE(reportOf(unknownTrial));
    clsPvFBattle tower;
    tower.C_init(3, 1, player);
    expectReport(tower, "floorCheck", "floorCheckResponse", std::nullopt);
    clsPvDBattle expel;
    expel.setBattleType(3);
    expel.C_init(1, 1, player);
    expectReport(expel, "ExpelCheck", "ExpelCheckResponse", 3);

    Outbox robot;
    clsPvEBattle automated;
    automated.setRobot(&robot);
    automated.C_init(1, 1, player);
    // With a robot attached the report goes to it and not to the messenger, so the outbox stays
    // empty.
    EXPECT_FALSE(reportOf(automated));
    ASSERT_EQ(robot.sent.size(), 1u);
    EXPECT_EQ(robot.sent[0].name, "battleCheck");
    EXPECT_EQ(robot.sent[0].awaited, "");
    // Campaign, trial, unknown trial, tower, expel and automated make six. The unknown trial and
    // the automated battle count as well, although neither put a report in the outbox.
    EXPECT_EQ(keeper.kept.size(), 6u); // every decided client battle keeps its record
}

} // namespace
