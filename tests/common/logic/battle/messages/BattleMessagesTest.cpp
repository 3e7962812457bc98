// Battles started from the server's responses, end reports as check messages and back, and
// battle reports replayed: what a message leaves out stays out.

#include "common/logic/battle/messages/BattleMessages.h"

#include "BattleTestBase.h"
#include "common/logic/battle/BattleSetupError.h"
#include "common/logic/battle/PvKBattle.h"
#include "support/LogCapture.h"

namespace {

using test::BattleTestBase;
using test::playerWith;

// Shared setup: one hero backed by record 1, with kAttack as a normal skill of weight 10000 and
// skill 601 as its active skill, and keeper 4, whose first slot holds that same hero. The tests
// hand this player to startBattle with a response, so a difference between two battles comes from
// the message and not from the data.
class BattleMessages : public BattleTestBase {
protected:
    BattleMessages() {
        world.record(
            1, {{FvField::hp, 5000}, {FvField::atk, 800}, {FvField::speed, 1500}, {FvField::power, 10000}});
        world.effect(601, 1, Enum_Target::All, Enum_Type::Atk);
        world.hero(kHero, 1, {.normal = {{kAttack, 10000}}, .active = 601});
        world.record(11, {{FvField::hp, 12000}, {FvField::atk, 300}, {FvField::speed, 1700}});
        world.keeper(4, {kHero, 0, 0, 0, 0, 0});
        world.install();
        player = playerWith({kHero});
        // Gives the player a default record for checkpoint 1, the checkpoint that the responses
        // below name.
        player.checkpointRecords[1] = {};
    }

    BattlePlayer player;
};

// One response is reused, so the order counts: the unset battle type has to be checked before the
// first set_battletype. Unset gives std::monostate, while an explicit 0 gives the tag 0, which
// shows that presence decides here and not a nonzero value.
TEST_F(BattleMessages, ABattleTypeIsTakenWhenPresentEvenWhenItIsZero) {
    battleResponse response;
    response.set_checkpoint(1);
    response.set_randomseed(5);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(startBattle(response, player)->type()));
    response.set_battletype(0);
    EXPECT_EQ(startBattle(response, player)->type(), BattleKindTag(0));
    response.set_battletype(2);
    const auto trial = startBattle(response, player);
    EXPECT_EQ(trial->type(), BattleKindTag(2));
    EXPECT_EQ(trial->seed(), 5);
}

// Walks through the choice of opponent on one growing response. With neither id it throws; player
// 77 gives a player battle; keeper 4 wins although player 77 is still set; with the keeper cleared
// and player 0 it throws again. For both ids 0 counts as none, unlike the battle type above.
TEST_F(BattleMessages, ARobbingResponseFightsItsKeeperOrItsPlayer) {
    robResponse response;
    response.set_randomseed(3);
    EXPECT_THROW(startBattle(response, player), BattleSetupError);
    response.set_playerid(77);
    LineupEntryMsg* entry = response.add_lineup();
    entry->set_pos(2);
    entry->set_type(kHero);
    entry->set_hp(900);
    entry->set_speed(2000);
    const auto againstPlayer = startBattle(response, player);
    EXPECT_EQ(againstPlayer->type(), BattleKindTag(std::string(kTypeRob)));
    // The entry sent with pos 2 is read back as entity 5, so entity numbers are not the positions
    // of the lineup message.
    const clsBattleEntity& opponent = *againstPlayer->getEntity(5);
    EXPECT_EQ(opponent.hp(), 900);
    EXPECT_FALSE(opponent.state.has(FvField::atk)); // absent in the message, absent here
    // keeperID 0 names no keeper: the player is fought.
    response.set_keeperid(0);
    EXPECT_NE(dynamic_cast<clsPvPBattle*>(startBattle(response, player).get()), nullptr);
    response.set_keeperid(4);
    EXPECT_NE(dynamic_cast<clsPvKBattle*>(startBattle(response, player).get()), nullptr);
    response.clear_keeperid();
    response.set_playerid(0);
    EXPECT_THROW(startBattle(response, player), BattleSetupError);
}

TEST_F(BattleMessages, AnEndReportTravelsAsItsCheckMessageAndComesBackTheSameClaim) {
    battleResponse response;
    response.set_checkpoint(1);
    // Too large for 32 bits, so a seed narrowed anywhere on the way would fail the comparison of
    // claims.
    response.set_randomseed(123456789012LL);
    response.set_battletype(1);
    const auto trial = startBattle(response, player);
    // Presses entity 7's special attack before each tick until the battle ends. The assertion on
    // spAtkOpts then proves that at least one press was recorded, so the round trip covers the
    // repeated field too.
    for (int tick = 0; !trial->isEnded(); ++tick) {
        trial->onSpAtk(7);
        trial->onTick(100);
    }
    const BattleClaim claim = trial->claim();
    ASSERT_FALSE(claim.spAtkOpts.empty());
    // The first string selects the message class. Serializing the result and parsing it into the
    // concrete expBattleCheck sends the claim through real wire bytes, not just through a copy in
    // memory.
    const std::unique_ptr<google::protobuf::Message> message =
        checkMessage({"expBattleCheck", claim, "battleCheckResponse"});
    ASSERT_NE(message, nullptr);
    expBattleCheck decoded;
    ASSERT_TRUE(decoded.ParseFromString(message->SerializeAsString()));
    EXPECT_EQ(claimOf(decoded), claim);
    // A name without a check message gives a null pointer, so callers have to test the result.
    EXPECT_EQ(checkMessage({"rankBattleCheck", claim, ""}), nullptr);

    // A check message that lost its result or its time is refused, not read as 0.
    battleCheck partial;
    // With just a seed set, claimOf has to carry the missing result and time on as missing;
    // S_Check refuses the claim because of that.
    partial.set_randomseed(1);
    const BattleClaim lost = claimOf(partial);
    clsPvEBattle server;
    server.S_init(player, 1, *g_checkpointConfig.find(1));
    test::LogCapture log;
    EXPECT_EQ(server.S_Check(lost).verdict, CheckVerdict::refused);
}

// Fights an arena battle, writes its seed, own heroes and opposing lineup into a report, and
// replays it. Equal digests mean the replay took the same course, so a value lost in the report
// would show up here if it influences the fight.
TEST_F(BattleMessages, AReportReplaysTheBattleItReports) {
    rankBattleResponse response;
    response.set_randomseed(42);
    LineupEntryMsg* entry = response.add_lineup();
    entry->set_pos(1);
    entry->set_type(kHero);
    entry->set_hp(8000);
    entry->set_atk(500);
    entry->set_speed(1600);
    const auto arena = startBattle(response, player);
    arena->runToEnd();

    BattleReportMsg report;
    report.set_seed(42);
    for (const SavedHeroState& hero : arena->battleRecord().herosStates) {
        HeroStateMsg* state = report.add_herosstates();
        state->set_type(hero.type);
        state->set_pos(hero.pos);
        const google::protobuf::Reflection* reflection = HeroStateMsg::GetReflection();
        // Fields are matched by name, and those that HeroStateMsg does not declare are skipped.
        // SetDouble requires a double field: protobuf reflection aborts on another type.
        hero.state.forEach([&](FvField field, double value) {
            if (const auto* descriptor =
                    HeroStateMsg::descriptor()->FindFieldByName(std::string(fvFieldName(field)))) {
                reflection->SetDouble(state, descriptor, value);
            }
        });
    }
    *report.mutable_targetstate() = response.lineup();
    const auto replay = replayReport(report);
    EXPECT_TRUE(replay->isReplay());
    replay->runToEnd();
    // Both battles must have run to their end before the digests are compared.
    EXPECT_EQ(replay->digest(), arena->digest());
}

} // namespace
