// The arena on the loopback server: the list it pushes, the attempts a challenge takes, the
// places a result moves, and the battle the client replays from the answer ending as the
// server's did; the other players as the save keeps them.

#include "ServerFixture.h"
#include "common/logic/battle/messages/BattleMessages.h"
#include "tools/gameServer/OtherPlayers.h"
#include "tools/gameServer/PlayerRecord.h"

#include <string>
#include <vector>

#include <rank.pb.h>

namespace {

using loopback::GameServer;

constexpr std::int64_t kOwnId = 10001;

class ArenaHandlersTest : public test::ServerFixture {
protected:
    // The defaults leave the player able to challenge, so a case names only the counts that matter
    // to it.
    struct Counts {
        int free = 5;
        int bought = 0;
        int vip = 0;
        std::int64_t gem = 300;
    };

    // The arena's sample player with these counts.
    static loopback::ServerOptions options(const Counts& counts) {
        loopback::ServerOptions made = arenaOptions();
        // A reference into made.save: the setters below change the options that are returned, not
        // a copy.
        PlayerInfoMsg& own = *made.save.playerinfo;
        own.set_freerankbattlecount(counts.free);
        own.set_buypvpcount(counts.bought);
        own.set_vip(counts.vip);
        own.set_gem(counts.gem);
        return made;
    }
};

// The places 1, 2 and 6 have gaps, since only players who exist are listed and the rank is sent as
// stored, not renumbered. The player's own entry is part of the same list.
TEST_F(ArenaHandlersTest, TheListComesInTheRankPushBestPlaceFirst) {
    GameServer server(options({}));
    auto peer = loggedIn(server);
    ASSERT_TRUE(peer->send("battleRankRequest", battleRankRequest(), 2));
    const auto info = peer->awaitBody<rankInfo>(server, "rankInfo");
    ASSERT_TRUE(info);
    std::vector<std::pair<int, std::int64_t>> listed;
    for (const RankEntryMsg& entry : info->pvprank()) {
        listed.emplace_back(entry.rank(), entry.playerid());
        EXPECT_TRUE(entry.has_role() && entry.has_level() && !entry.playername().empty()) << entry.playerid();
    }
    // Comparing the whole vector checks the order and also that nobody else is listed.
    EXPECT_EQ(listed,
              (std::vector<std::pair<int, std::int64_t>>{{1, kStrongRival}, {2, kWeakRival}, {6, kOwnId}}));
}

// Each row fails for one reason. With four attempts bought the next would cost 5 x 4 + 5 = 25
// gems, and the default 300 cover that, so 30100 comes from the VIP limit; in the last row 4 gems
// are one short of 5 x 0 + 5.
TEST_F(ArenaHandlersTest, EachRefusedChallengeChangesNothing) {
    const struct {
        const char* what;
        Counts counts;
        std::int64_t target;
        int error;
    } refusals[] = {
        {"oneself", {}, kOwnId, 50000},
        {"nobody of that id", {}, 99999, loopback::kTipNotNow},
        {"no free attempt, VIP 1's four bought", {.free = 0, .bought = 4, .vip = 1}, kWeakRival, 30100},
        {"no free attempt, the first costs 5 gems", {.free = 0, .bought = 0, .gem = 4}, kWeakRival, 100000},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        GameServer server(options(refusal.counts));
        auto peer = loggedIn(server);
        // Taken after the login, so that whatever the login itself writes to the save does not
        // count as a change made by the refusal.
        const std::string before = loopback::saveText(server.save());
        const auto answer = challenge(server, *peer, refusal.target);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->errorid(), refusal.error);
        // A refusal carries no line-up, so the client gets nothing to fight.
        EXPECT_EQ(answer->lineup_size(), 0);
        EXPECT_EQ(loopback::saveText(server.save()), before);
    }
}

// A free attempt while one is left, else a bought one at 5 x bought + 5 gems.
TEST_F(ArenaHandlersTest, AChallengeTakesAFreeAttemptElseBuysOne) {
    // The first row goes from 2 free attempts to 1 and leaves the gems alone. The second has none
    // free and pays 5 x 4 + 5 = 25, so 100 gems become 75 and the bought count goes from 4 to 5.
    // It needs VIP 2, because a fifth purchase is refused at VIP 1.
    const struct {
        Counts counts;
        int freeAfter;
        int boughtAfter;
        std::int64_t gemAfter;
    } cases[] = {
        {{.free = 2, .bought = 0, .gem = 300}, 1, 0, 300},
        {{.free = 0, .bought = 4, .vip = 2, .gem = 100}, 0, 5, 75},
    };
    for (const auto& each : cases) {
        GameServer server(options(each.counts));
        auto peer = loggedIn(server);
        const auto answer = challenge(server, *peer, kWeakRival);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->errorid(), 0);
        const PlayerInfoMsg& own = *server.save().playerinfo;
        EXPECT_EQ(own.freerankbattlecount(), each.freeAfter);
        EXPECT_EQ(own.buypvpcount(), each.boughtAfter);
        EXPECT_EQ(own.gem(), each.gemAfter);
    }
}

// A win over a better place takes it and the rival drops to the player's; a loss moves nobody.
// Either way the client, fighting the answer's line-up with its seed, ends the same way.
TEST_F(ArenaHandlersTest, TheResultMovesThePlacesAndTheClientReplaysIt) {
    // The player starts at place 6, the weak rival at 2 and the strong one at 1. Beating the weak
    // rival swaps 6 and 2; losing to the strong one leaves 6 and 1 as they were but still pays the
    // smaller prestige and gold.
    const struct {
        std::int64_t target;
        Enum_Result result;
        int newRank;
        int rivalRank;
        int prestige;
        int gold;
    } cases[] = {
        {kWeakRival, Enum_Result::Win, 2, 6, 25, 2000},
        {kStrongRival, Enum_Result::Lost, 6, 1, 10, 1000},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.target);
        GameServer server(options({}));
        auto peer = loggedIn(server);
        // A copy, not a reference: the challenge changes the server's save, and a reference would
        // compare the new totals with themselves.
        const PlayerInfoMsg before = *server.save().playerinfo;
        const auto answer = challenge(server, *peer, each.target);
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->errorid(), 0);
        const RankBattleResultMsg& result = answer->resultinfo();
        EXPECT_EQ(result.result(), static_cast<int>(each.result));
        EXPECT_EQ(result.oldrank(), 6);
        EXPECT_EQ(result.newrank(), each.newRank);
        EXPECT_EQ(result.prestige(), each.prestige);
        EXPECT_EQ(result.gold(), each.gold);
        // The answer and the save are checked apart, since a right answer does not show that the
        // places were also stored.
        EXPECT_EQ(loopback::ownArenaRank(server.save()), each.newRank);
        EXPECT_EQ(loopback::findOtherPlayer(server.save(), each.target)->arenaRank, each.rivalRank);
        EXPECT_EQ(server.save().playerinfo->prestige(), before.prestige() + each.prestige);
        EXPECT_EQ(server.save().playerinfo->gold(), before.gold() + each.gold);

        // The player's side comes from the save and everything else from the answer, so the replay
        // uses only what a client would have.
        const auto replay = startBattle(*answer, loopback::battlePlayerOf(server.save()));
        replay->runToEnd();
        EXPECT_EQ(replay->result(), each.result);
    }
}

// Writes a save to text, reads it back and writes it again. Equal texts alone would miss a field
// that the writer leaves out, so the own place, the number of players and a line-up are also read
// from the parsed save.
TEST_F(ArenaHandlersTest, TheSaveKeepsTheOtherPlayersAndRefusesTwoOnOnePlace) {
    loopback::PlayerSave save = options({}).save;
    const std::optional<loopback::PlayerSave> again = loopback::parseSave(loopback::saveText(save), "test");
    ASSERT_TRUE(again);
    EXPECT_EQ(loopback::saveText(*again), loopback::saveText(save));
    EXPECT_EQ(again->arenaRank, 6);
    ASSERT_EQ(loopback::otherPlayers(*again).size(), 2u);
    EXPECT_EQ(loopback::otherPlayers(*again)[0].lineup.size(), 3u);

    // Each text breaks a single rule. The repeated id, for example, comes with places 1 and 2, so
    // it cannot be refused for a shared place.
    const struct {
        const char* what;
        const char* text;
    } refused[] = {
        {"two on one place",
         R"({"otherPlayers": [{"playerID": 1, "arenaRank": 1}, {"playerID": 2, "arenaRank": 1}]})"},
        {"the player's own place", R"({"arenaRank": 2, "otherPlayers": [{"playerID": 1, "arenaRank": 2}]})"},
        {"one id twice",
         R"({"otherPlayers": [{"playerID": 1, "arenaRank": 1}, {"playerID": 1, "arenaRank": 2}]})"},
        {"no place", R"({"otherPlayers": [{"playerID": 1}]})"},
        {"an unknown field", R"({"otherPlayers": [{"playerID": 1, "arenaRank": 1, "power": 3}]})"},
    };
    for (const auto& each : refused) {
        EXPECT_FALSE(loopback::parseSave(each.text, "test")) << each.what;
    }
    // Without the key, the five default players, the player after them.
    const std::optional<loopback::PlayerSave> plain = loopback::parseSave("{}", "test");
    // Five default players hold the places before the player, which makes the player's own place
    // 6.
    ASSERT_TRUE(plain);
    EXPECT_EQ(loopback::otherPlayers(*plain).size(), 5u);
    EXPECT_EQ(loopback::ownArenaRank(*plain), 6);
}

} // namespace
