// The battle object: the order of one tick, the ultimate slot, recorded presses, the end
// test and the tick cap, the action queue with and without recording.

#include "BattleTestBase.h"
#include "common/logic/battle/BattleSetupError.h"
#include "support/LogCapture.h"

namespace {

using test::BattleTestBase;

class BattleClock : public BattleTestBase {
protected:
    static constexpr int kUltimate = 601;

    // Two heroes with full gauges and an ultimate each (a Self effect that changes nothing).
    void giveUltimates(bool autoSecond) {
        world.effect(kUltimate, 1, Enum_Target::Self, Enum_Type::lightningChain);
        world.record(1, {{FvField::hp, 10000}, {FvField::speed, 100000}, {FvField::power, 10000}});
        world.hero(kHero, 1, {.normal = {{kAttack, 10000}}, .active = kUltimate});
        start(test::playerWith({kHero, kHero}));
        unit(8).autoSpAtk(autoSecond);
    }

    std::vector<int> ultimateCasters() const {
        std::vector<int> cells;
        for (const BattleAction& action : battle->battleRecord().actions) {
            if (action.kind == BattleActionKind::skill && action.skill.id == kUltimate) {
                cells.push_back(action.pos);
            }
        }
        return cells;
    }
};

TEST_F(BattleClock, TheLastEnemyAndTheLastHeroDyingInOneTickIsAWin) {
    // The hero's hit kills the enemy and the reflection kills the hero.
    world.record(1, {{FvField::hp, 100}, {FvField::atk, 1000}, {FvField::speed, 3000}});
    world.record(11, {{FvField::hp, 500}, {FvField::refelect, 10000}, {FvField::speed, 100000}});
    start();
    ticks(1);
    EXPECT_TRUE(battle->isAllHeroDead());
    EXPECT_TRUE(battle->isAllEnemyDead());
    EXPECT_FALSE(battle->isEnded());
    ticks(1); // decided before the clock moves: the claimed time is the deciding tick's
    EXPECT_TRUE(battle->isEnded());
    EXPECT_EQ(battle->result(), Enum_Result::Win);
    EXPECT_EQ(battle->curTime(), 100);
    ticks(5);
    EXPECT_EQ(battle->curTime(), 100); // a decided battle does nothing
}

TEST_F(BattleClock, TheTickReachingTheLimitDoesNothingAndTimeoutFollows) {
    world.record(1, {{FvField::hp, 10000}, {FvField::atk, 1}, {FvField::speed, 100}});
    start();
    ticks(899);
    const std::size_t before = battle->battleRecord().actions.size();
    ticks(1);
    EXPECT_EQ(battle->curTime(), 90000);
    EXPECT_EQ(battle->battleRecord().actions.size(), before);
    EXPECT_FALSE(battle->isEnded());
    ticks(1);
    EXPECT_EQ(battle->result(), Enum_Result::Timeout);
    EXPECT_EQ(battle->curTime(), 90000);
}

TEST_F(BattleClock, OnlyTheLastRequestBeforeTheSlotIsServed) {
    giveUltimates(true);
    battle->onSpAtk(7); // a touch, then the automatic hero in cell 8 asks in the hero phase
    ticks(1);
    EXPECT_EQ(ultimateCasters(), (std::vector<int>{8}));
    EXPECT_EQ(unit(7).sp, 10000);
    EXPECT_EQ(battle->spAtkOpts(), (std::vector<SpAtkOpt>{{8, 100}}));
}

TEST_F(BattleClock, AnEnemysUltimateStaysPendingIntoTheNextTicksHeroSlot) {
    world.effect(kUltimate, 1, Enum_Target::Self, Enum_Type::lightningChain);
    world.record(1, {{FvField::hp, 10000}, {FvField::speed, 100000}});
    world.record(11, {{FvField::hp, 100000}, {FvField::speed, 100000}, {FvField::power, 10000}});
    world.npc(kEnemy, 11, {.normal = {{kAttack, 10000}}, .active = kUltimate});
    start();
    ticks(1);
    EXPECT_EQ(ultimateCasters(), (std::vector<int>{4}));
    EXPECT_EQ(battle->pendingUltimate(), &unit(4)); // cast, and still pending
    ticks(1); // the hero slot serves it with an empty gauge: nothing, and the slot empties
    EXPECT_EQ(ultimateCasters(), (std::vector<int>{4}));
    EXPECT_EQ(battle->pendingUltimate(), nullptr);

    // A gauge full again by the next hero slot casts there, without a new request.
    start();
    ticks(1);
    unit(4).sp = 10000;
    unit(4).autoSpAtk(false);
    ticks(1);
    EXPECT_EQ(ultimateCasters(), (std::vector<int>{4, 4}));
    EXPECT_EQ(unit(4).sp, 0);
}

TEST_F(BattleClock, UltimateRequestsAreIgnoredForTheDeadTheDisabledAndAfterTheEnd) {
    world.record(11, {{FvField::hp, 100000}, {FvField::speed, 100000}, {FvField::power, 10000}});
    world.npc(kEnemy, 11, {.normal = {{kAttack, 10000}}, .active = kUltimate});
    giveUltimates(false);
    unit(7).state.set(FvField::flags, static_cast<double>(kFlagNoUltimate));
    unit(4).autoSpAtk(false);
    battle->onSpAtk(7);
    battle->onSpAtk(3); // an empty cell
    battle->onSpAtk(4); // a touch names a hero: an enemy's ultimate would be cast unclaimed
    ticks(1);
    EXPECT_TRUE(ultimateCasters().empty());
    unit(7).state.set(FvField::flags, 0);
    battle->onSpAtk(7);
    unit(7).reduceHP(1e9);
    ticks(1);
    EXPECT_TRUE(ultimateCasters().empty());
    EXPECT_EQ(battle->getEntity(7), nullptr); // the dead only with ignoreDead
    EXPECT_NE(battle->getEntity(7, {.ignoreDead = true}), nullptr);
}

TEST_F(BattleClock, AHeroThatAskedAndDiedInTheSameTickIsNeitherCastNorClaimed) {
    // The touch comes between ticks; the hero's own attack is reflected and kills it before
    // the hero slot.
    giveUltimates(false);
    world.record(1,
                 {{FvField::hp, 100}, {FvField::atk, 1000}, {FvField::speed, 3000}, {FvField::power, 10000}});
    world.record(11, {{FvField::hp, 100000}, {FvField::refelect, 10000}, {FvField::speed, 100000}});
    start(test::playerWith({kHero}));
    battle->onSpAtk(7);
    ticks(1);
    EXPECT_TRUE(unit(7).isDead());
    EXPECT_TRUE(ultimateCasters().empty());
    EXPECT_TRUE(battle->spAtkOpts().empty());
}

TEST_F(BattleClock, RecordedPressesDueInOneTickAreConsumedAndTheLaterCasts) {
    giveUltimates(false);
    BattleRecord record = battle->battleRecord();
    record.spAtkOpts = {{7, 100}, {8, 100}, {7, 300}};
    clsPvEBattle replay;
    replay.C_Replay(record);
    replay.onTick(100);
    replay.getEntity(7)->reduceHP(1e9); // dead when its second press falls due
    replay.onTick(100);
    replay.onTick(100);
    std::vector<int> cells;
    for (const BattleAction& action : replay.battleRecord().actions) {
        if (action.skill.id == kUltimate) {
            cells.push_back(action.pos);
        }
    }
    EXPECT_EQ(cells, (std::vector<int>{8}));
    EXPECT_EQ(replay.battleRecord().spAtkOpts, record.spAtkOpts); // all three consumed

    // A replay takes no touches: its presses are recorded.
    record.spAtkOpts.clear();
    clsPvEBattle untouched;
    untouched.C_Replay(record);
    untouched.onSpAtk(7);
    untouched.onTick(100);
    EXPECT_EQ(untouched.getEntity(7)->sp, 10000);
}

TEST_F(BattleClock, RecordingOffKeepsTheOutcomeAndQueuesNothing) {
    world.record(
        1, {{FvField::hp, 3000}, {FvField::atk, 900}, {FvField::speed, 1500}, {FvField::critical, 3000}});
    world.record(11, {{FvField::hp, 20000},
                      {FvField::atk, 300},
                      {FvField::def, 200},
                      {FvField::speed, 1700},
                      {FvField::dodge, 2000},
                      {FvField::withstand, 3000}});
    world.install();
    auto run = [](bool recording) {
        BattlePlayer player = test::playerWith({kHero, kHero});
        player.checkpointRecords[1] = {};
        clsPvEBattle fight;
        fight.C_init(1, 20240601, player);
        fight.setRecording(recording);
        fight.runToEnd();
        return std::tuple{fight.result(), fight.curTime(), fight.digest(),
                          fight.battleRecord().actions.size(), fight.popAction() != nullptr};
    };
    const auto [result, time, digest, recorded, queued] = run(true);
    const auto [resultOff, timeOff, digestOff, recordedOff, queuedOff] = run(false);
    EXPECT_EQ(result, resultOff);
    EXPECT_EQ(time, timeOff);
    EXPECT_EQ(digest, digestOff);
    EXPECT_GT(recorded, 10u);
    EXPECT_TRUE(queued);
    EXPECT_EQ(recordedOff, 0u);
    EXPECT_FALSE(queuedOff);
}

TEST_F(BattleClock, TheQueueHandsOutEveryActionOnceInOrder) {
    start();
    ticks(40);
    std::size_t read = 0;
    while (const BattleAction* action = battle->popAction()) {
        EXPECT_EQ(*action, battle->battleRecord().actions[read]);
        ++read;
    }
    EXPECT_EQ(read, battle->battleRecord().actions.size());
    EXPECT_GT(read, 0u);
}

TEST_F(BattleClock, TwoBattlesRunSideBySide) {
    world.record(
        11, {{FvField::hp, 8000}, {FvField::atk, 700}, {FvField::speed, 1900}, {FvField::critical, 5000}});
    world.install();
    BattlePlayer player = test::playerWith({kHero, kHero, kHero});
    player.checkpointRecords[1] = {};
    auto alone = [&](double seed) {
        clsPvEBattle fight;
        fight.C_init(1, seed, player);
        fight.runToEnd();
        return fight.digest();
    };
    clsPvEBattle first;
    clsPvEBattle second;
    first.C_init(1, 11, player);
    second.C_init(1, 12, player);
    while (!first.isEnded() || !second.isEnded()) {
        first.onTick(100);
        second.onTick(100);
    }
    EXPECT_EQ(first.digest(), alone(11));
    EXPECT_EQ(second.digest(), alone(12));
    EXPECT_NE(first.digest(), second.digest());
}

// A kind whose end test never decides.
class EndlessBattle : public clsBattle {
public:
    void start(const BattlePlayer& player) {
        begin(Role::client, 1, false);
        initHero(player.team, player, nullptr);
    }

protected:
    std::optional<Enum_Result> calcResult() override { return std::nullopt; }
};

TEST_F(BattleClock, ARunawayBattleEndsAsLostAtTheTickCap) {
    world.install();
    test::LogCapture log;
    EndlessBattle endless;
    endless.start(test::playerWith({kHero}));
    endless.runToEnd();
    EXPECT_EQ(endless.result(), Enum_Result::Lost);
    EXPECT_EQ(endless.curTime(), 91000);
    EXPECT_TRUE(log.contains("tick cap"));
}

TEST_F(BattleClock, SetUpRefusesLineUpsThatDoNotFitTheField) {
    world.install();
    BattlePlayer player = test::playerWith({kHero});
    player.team.push_back(player.team.front());
    clsPvEBattle clash;
    EXPECT_THROW(clash.C_init(1, 1, player), BattleSetupError);
    player.team = {LineupEntry{1, kHero, 7, 1}};
    EXPECT_THROW(clash.C_init(1, 1, player), BattleSetupError);
    player.team = {LineupEntry{1, 999, 1, 1}};
    EXPECT_THROW(clash.C_init(1, 1, player), BattleSetupError);
    EXPECT_THROW(clash.C_init(404, 1, test::playerWith({kHero})), BattleSetupError);
}

} // namespace
