// The battle reports the loopback server keeps: a challenge's report names both sides and its
// result and replays to the server's own end; the lists keep the newest twenty; another player's
// challenge of the player moves the places, is kept and is pushed with the arena's list; a rob of
// a player is kept with its fragment; the save keeps the lists.

#include "tools/gameServer/BattleReports.h"

#include "ServerFixture.h"
#include "common/logic/battle/messages/BattleMessages.h"
#include "common/logic/config/GameData.h"
#include "tools/gameServer/OtherPlayers.h"

#include <algorithm>
#include <string>
#include <vector>

#include <rank.pb.h>
#include <treasure.pb.h>

namespace {

using loopback::GameServer;

constexpr std::int64_t kOwnId = 10001;

class BattleReportsTest : public test::ServerFixture {
protected:
    // The arena's sample player with many free attempts, the strong rival at `strongPlace`.
    static loopback::ServerOptions options(int strongPlace = 1) {
        // The place is a parameter because one test needs the strong rival below the player, so
        // that this rival has a better place to win.
        loopback::ServerOptions made = arenaOptions(strongPlace);
        // The list test fights kKeptReports + 3 times; these free attempts must cover them all, or
        // later fights would have to be bought with gems.
        made.save.playerinfo->set_freerankbattlecount(30);
        return made;
    }

    // Reads battleRecords without a check, so a test must have caused a report before calling it.
    static const BattleReportListMsg& arena(const GameServer& server) {
        return server.save().battleRecords->pvpbattlerecord();
    }
};

// In the arena tests the weak rival is beaten and the strong one wins, so the two targets cover
// both results. A new server for each keeps the list at one report.
TEST_F(BattleReportsTest, AChallengesReportNamesBothSidesAndReplaysToTheServersEnd) {
    for (const std::int64_t target : {kWeakRival, kStrongRival}) {
        SCOPED_TRACE(target);
        GameServer server(options());
        auto peer = loggedIn(server);
        const auto answer = challenge(server, *peer, target);
        ASSERT_TRUE(answer);
        ASSERT_TRUE(server.save().battleRecords);
        ASSERT_EQ(arena(server).items_size(), 1);
        const BattleReportMsg& report = arena(server).items(0);
        EXPECT_GT(report.date(), 0);
        EXPECT_EQ(report.result(), answer->resultinfo().result());
        EXPECT_EQ(report.targetid(), target);
        EXPECT_EQ(report.playername(), server.save().playerinfo->name());
        EXPECT_EQ(report.targetname(), "rival" + std::to_string(target));
        EXPECT_EQ(report.seed(), answer->randomseed());

        // The replay is built from the report alone, without the save or the challenge's answer,
        // so the report must hold all that the fight depends on.
        const auto replay = replayReport(report);
        replay->runToEnd();
        // The result is an optional, so it has to be present before the next line dereferences it.
        ASSERT_TRUE(replay->result());
        EXPECT_EQ(static_cast<int>(*replay->result()), report.result()) << "the replay ends as the fight did";
    }
}

TEST_F(BattleReportsTest, AListKeepsTheNewestReports) {
    GameServer server(options());
    auto peer = loggedIn(server);
    // Three more than the list can hold, so that the fights numbered 0, 1 and 2 have to drop out.
    const int fights = static_cast<int>(loopback::kKeptReports) + 3;
    std::vector<std::int64_t> seeds;
    for (int n = 0; n < fights; ++n) {
        const auto answer = challenge(server, *peer, kWeakRival, static_cast<std::uint32_t>(2 + n));
        ASSERT_TRUE(answer);
        // The seeds identify the fights: all of them are against the same rival, so names and ids
        // could not tell which reports were kept.
        seeds.push_back(answer->randomseed());
    }
    ASSERT_EQ(arena(server).items_size(), static_cast<int>(loopback::kKeptReports));
    // New reports go to the end. After the three oldest are gone the first entry is fight 3 and
    // the last entry is the latest fight.
    EXPECT_EQ(arena(server).items(0).seed(), seeds[3]) << "the three oldest went";
    EXPECT_EQ(arena(server).items(arena(server).items_size() - 1).seed(), seeds.back());
}

TEST_F(BattleReportsTest, AnotherPlayersChallengeMovesThePlacesAndIsPushedWithTheArenasReports) {
    // The player starts at 6 and the strong rival at 8. Beating the weak rival brings the player
    // to 2; the strong rival's win then takes 2 and sends the player to 8. The places checked
    // below hold only if both fights ended that way.
    GameServer server(options(8));
    auto peer = loggedIn(server);
    ASSERT_TRUE(challenge(server, *peer, kWeakRival));
    ASSERT_TRUE(server.rivalChallenges(kStrongRival));
    const auto pushed = peer->awaitBody<rankBattleRecordResponse>(server, "rankBattleRecordResponse");
    ASSERT_TRUE(pushed);
    ASSERT_EQ(pushed->record_size(), 2);
    // Entry 0 is the player's own challenge and entry 1 the rival's. Here the sides are turned
    // round: the attacker is the report's player, the test's player is its target, and Win is the
    // attacker's win.
    const BattleReportMsg& attack = pushed->record(1);
    EXPECT_EQ(attack.targetid(), kOwnId);
    EXPECT_EQ(attack.playername(), "rival" + std::to_string(kStrongRival));
    EXPECT_EQ(attack.result(), static_cast<int>(Enum_Result::Win));
    EXPECT_EQ(loopback::findOtherPlayer(server.save(), kStrongRival)->arenaRank, 2)
        << "the winner took the better place";
    EXPECT_EQ(loopback::ownArenaRank(server.save()), 8);
    // An id that belongs to nobody is answered with false, and no fight takes place.
    EXPECT_FALSE(server.rivalChallenges(99999));

    const auto again = loopback::parseSave(loopback::saveText(server.save()), "test");
    ASSERT_TRUE(again && again->battleRecords);
    EXPECT_EQ(again->battleRecords->pvpbattlerecord().items_size(), 2);
    EXPECT_FALSE(loopback::parseSave(R"({"battleRecords": {"PvPBattleRecord": {}, "gold": 3}})", "test"))
        << "only the report lists belong there";
}

// A rob of another player is reported with the fragment it was for; a keeper's rob is not, as a
// keeper is no player.
TEST_F(BattleReportsTest, ARobOfAPlayerIsReportedWithItsFragment) {
    // All changes are made before the options are moved into the server; from then on the state is
    // read through server.save().
    loopback::ServerOptions made = sampleOptions();
    for (HeroMsg& hero : made.save.heroes) {
        hero.set_level(30);
    }
    made.save.playerinfo->set_vigour(10);
    made.save.treasureChips.clear();
    GameServer server(std::move(made));
    auto peer = loggedIn(server);
    const TreasureRow* treasure = g_treasureDataConfig.find(1003);
    ASSERT_NE(treasure, nullptr);
    const int item = treasure->fragment.at(1);
    // Two requests are sent in each turn, so the keeper's turn uses 2 and 3 and the player's 4 and
    // 5.
    std::uint32_t sequence = 2;
    // Both turns share one server and the keeper must come first: the count of kept reports is
    // then 0 after the keeper and 1 after the player. In the other order the keeper's turn would
    // find the player's report already there.
    for (const bool onPlayer : {false, true}) {
        SCOPED_TRACE(onPlayer ? "a player" : "a keeper");
        robListRequest ask;
        ask.set_fragmenttype(item);
        ASSERT_TRUE(peer->send("robListRequest", ask, sequence++));
        const auto offered = peer->awaitBody<robListResponse>(server, "robListResponse");
        ASSERT_TRUE(offered);
        // The iterator points into offered, which therefore has to stay alive until the last check
        // of the turn.
        const auto target =
            std::ranges::find_if(offered->robtarget(), [onPlayer](const RobTargetEntry& entry) {
                return onPlayer ? entry.playerid() != 0 : entry.keeperid() != 0;
            });
        ASSERT_NE(target, offered->robtarget().end());
        robRequest rob;
        // Both ids are copied from the offered entry, so the request names exactly what the server
        // listed.
        rob.set_keeperid(target->keeperid());
        rob.set_playerid(target->playerid());
        ASSERT_TRUE(peer->send("robRequest", rob, sequence++));
        const auto answer = peer->awaitBody<robResponse>(server, "robResponse");
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->errorid(), 0);
        // Before the first report the save may have no battleRecords at all, which counts as none
        // kept.
        const int kept =
            server.save().battleRecords ? server.save().battleRecords->robbattlerecord().items_size() : 0;
        ASSERT_EQ(kept, onPlayer ? 1 : 0);
        if (onPlayer) {
            const BattleReportMsg& report = server.save().battleRecords->robbattlerecord().items(0);
            EXPECT_EQ(report.itemtype(), item);
            EXPECT_EQ(report.targetid(), target->playerid());
            EXPECT_EQ(report.targetname(), target->name());
            // Compared with the answer rather than with a fixed win: the report is due whichever
            // way the rob ends.
            EXPECT_EQ(report.result(), answer->resultinfo().result());
            EXPECT_EQ(report.seed(), answer->randomseed());
        }
    }
}

} // namespace
