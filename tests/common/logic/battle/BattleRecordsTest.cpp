// The battle record in the local store: its shape, a replay from what was stored, and where
// the client and the server keep it.

#include "BattleTestBase.h"
#include "common/logic/battle/BattleRecordKeepers.h"
#include "common/logic/battle/BattleRecordValue.h"
#include "common/logic/battle/PvKBattle.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using test::BattleTestBase;

// The rows set in the constructor are a shared base. A test that needs more of them adds its own
// and calls world.install() before it starts a battle, as the keeper test does.
class BattleRecords : public BattleTestBase {
protected:
    BattleRecords() {
        world.record(1, {{FvField::hp, 4000},
                         {FvField::atk, 900},
                         {FvField::speed, 1500},
                         {FvField::power, 9000},
                         {FvField::powerSpeed, 2000}});
        world.effect(601, 1, Enum_Target::All, Enum_Type::Atk);
        world.hero(kHero, 1, {.normal = {{kAttack, 10000}}, .active = 601});
        world.record(11, {{FvField::hp, 20000}, {FvField::atk, 400}, {FvField::speed, 1600}});
        world.checkpoint(1, {{kEnemy, 0, 0, kEnemy, 0, 0}});
    }

    // A decided campaign battle with presses.
    clsPvEBattle& fought() {
        start(test::playerWith({kHero, kHero}));
        battle->setDrawSource(nullptr);
        // One press goes in before each step of 100: cell 7 at tick 0, cell 8 at tick 1, then 7
        // again. Nothing caps the loop, so the rows above must let the battle reach an end.
        for (int tick = 0; !battle->isEnded(); ++tick) {
            battle->onSpAtk(tick % 2 == 0 ? 7 : 8);
            battle->onTick(100);
        }
        return *battle;
    }
};

TEST_F(BattleRecords, AStoredRecordReplaysTheSameBattle) {
    const clsPvEBattle& original = fought();
    // With no press kept, front() below would read an empty list and the replay would show nothing
    // about presses.
    ASSERT_FALSE(original.spAtkOpts().empty());
    const Value stored = battleRecordToValue(original.battleRecord());
    EXPECT_EQ(stored.get("checkpoint"), Value(1));
    // Lists inside a Value count from 1, so get(1) is the entry that front() gives on the C++
    // side.
    EXPECT_EQ(stored.get("herosStates").get(1).get("pos"), Value(1));
    EXPECT_EQ(stored.get("spAtkOpts").get(1).get("pos"), Value(original.spAtkOpts().front().pos));
    const Value firstCast = stored.get("actions").get(1);
    EXPECT_EQ(firstCast.get("time"), Value(original.battleRecord().actions.front().time));
    EXPECT_TRUE(firstCast.get("skill").get("groups").get(1).get("targets").get(1).get("pos").isNumber());

    const std::optional<BattleRecord> read = battleRecordFromValue(stored);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->herosStates, original.battleRecord().herosStates);
    // The replay is a fresh battle that is given nothing but the record read back, so the digests
    // can agree only if the stored form carries what the fight depends on.
    clsPvEBattle replay;
    replay.C_Replay(*read);
    replay.runToEnd();
    EXPECT_EQ(replay.digest(), original.digest());

    test::LogCapture log;
    EXPECT_FALSE(battleRecordFromValue(Value("not a record")));
    EXPECT_TRUE(log.contains("not a battle record"));
}

TEST_F(BattleRecords, TheClientKeepsItsLastBattleInTheAccountsTableOnlyWhileLoggedIn) {
    const clsPvEBattle& original = fought();
    test::TempDir folder;
    clsLocalRepository store(folder.path());
    AccountRecordKeeper keeper(store);
    // The store has no name or index yet.
    keeper.keepRecord(original.battleRecord());
    EXPECT_TRUE(store.get("battleRecord").isNil());

    // The index doubles as the key of the account's table, which is why the record is looked up
    // under hero_7 below.
    store.set("name", "hero");
    store.set("index", "hero_7");
    keeper.keepRecord(original.battleRecord());
    // A second repository on the same folder shows that the record was written there and is not
    // just held by store.
    clsLocalRepository reread(folder.path());
    const Value kept = reread.get("hero_7").get("battleRecord");
    ASSERT_TRUE(kept.isTable());
    EXPECT_EQ(kept.get("seed"), Value(original.seed()));

    TopLevelRecordKeeper server(store);
    server.keepRecord(original.battleRecord());
    EXPECT_EQ(clsLocalRepository(folder.path()).get("battleRecord").get("checkpoint"), Value(1));
}

TEST_F(BattleRecords, AKeeperRecordCarriesItsLevel) {
    HeroRow& card = world.hero(3, 11, {.normal = {{kAttack, 10000}}});
    card.job = 2;
    card.quality = 3;
    world.keeper(9, {3, 3, 0, 0, 0, 0});
    world.install();
    clsPvKBattle robbing;
    robbing.C_init(9, 4, test::playerWith({kHero}, 33));
    robbing.runToEnd();
    const std::optional<BattleRecord> read =
        battleRecordFromValue(battleRecordToValue(robbing.battleRecord()));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->keeperID, 9);
    EXPECT_EQ(read->keeperLevel, 33);
    clsPvKBattle replay;
    // This player is level 80 while the record says 33, so a replay that took its level from the
    // player would fight a different keeper.
    replay.C_Replay(*read, test::playerWith({kHero}, 80));
    replay.runToEnd();
    EXPECT_EQ(replay.digest(), robbing.digest());
}

} // namespace
