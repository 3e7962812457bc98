// The loopback server's rob answers: the targets listed for a treasure fragment from the keeper
// pool of the player's level, a keeper rob fought by the shared rules with its vigour spent and
// the fragment taken by the rob's chance, its check pushed with the same result, and each
// refusal leaving the save as it was.

#include "CH/services/RuleServices.h"
#include "ServerFixture.h"
#include "common/logic/battle/PvKBattle.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "tools/gameServer/PlayerRecord.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>

#include <treasure.pb.h>

namespace {

using loopback::GameServer;

constexpr int kTipNotNow = 100007;
constexpr int kTipLootClosed = 3012;
// Its treasure's success rate is 5400.
constexpr int kTreasure = 1003;

int fragmentOf(int treasure, std::size_t n) {
    const TreasureRow* row = g_treasureDataConfig.find(treasure);
    return row != nullptr && n < row->fragment.size() ? row->fragment[n] : 0;
}

// Every draw of the rules' generator gives the low or the high end of its range.
class FixedDraws {
public:
    explicit FixedDraws(bool low)
        : previous_(setRuleRandomSource([low](int lo, int hi) { return low ? lo : hi; })) {}
    ~FixedDraws() { setRuleRandomSource(std::move(previous_)); }

private:
    RuleRandomSource previous_;
};

class RobHandlersTest : public test::ServerFixture {
protected:
    // The sample save with its lead at the level given, this much vigour and no treasure fragments.
    static loopback::ServerOptions options(int leadLevel, int vigour) {
        loopback::ServerOptions made = sampleOptions();
        for (HeroMsg& hero : made.save.heroes) {
            if (std::ranges::find(VAR_LEAD_HERO, hero.type()) != std::end(VAR_LEAD_HERO)) {
                hero.set_level(leadLevel);
            }
        }
        made.save.playerinfo->set_vigour(vigour);
        made.save.treasureChips.clear();
        return made;
    }

    static std::optional<robListResponse> list(GameServer& server, test::RawPeer& peer,
                                               std::optional<int> item, std::uint32_t sequence = 2) {
        robListRequest request;
        if (item) {
            request.set_fragmenttype(*item);
        }
        EXPECT_TRUE(peer.send("robListRequest", request, sequence));
        return peer.awaitBody<robListResponse>(server, "robListResponse");
    }

    static std::optional<robResponse> rob(GameServer& server, test::RawPeer& peer, int keeper,
                                          std::int64_t player, std::uint32_t sequence = 3) {
        robRequest request;
        request.set_keeperid(keeper);
        request.set_playerid(player);
        EXPECT_TRUE(peer.send("robRequest", request, sequence));
        return peer.awaitBody<robResponse>(server, "robResponse");
    }
};

TEST_F(RobHandlersTest, ListsDistinctKeepersOfTheLevelsPool) {
    GameServer server(options(30, 10));
    auto peer = loggedIn(server);
    const auto answer = list(server, *peer, fragmentOf(kTreasure, 1));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->errorid(), 0);
    const std::vector<int> pool = {1003, 1005, 2000, 2001, 2002, 2003, 2004, 2005};
    std::set<int> keepers;
    for (const RobTargetEntry& target : answer->robtarget()) {
        EXPECT_NE(std::ranges::find(pool, target.keeperid()), pool.end()) << target.keeperid();
        EXPECT_FALSE(target.has_playerid());
        keepers.insert(target.keeperid());
    }
    EXPECT_EQ(keepers.size(), static_cast<std::size_t>(answer->robtarget_size()));
    EXPECT_GE(answer->robtarget_size(), 1);
    EXPECT_LE(answer->robtarget_size(), 3);
}

// The rob's battle is the shared rules' run of the keeper against the player's line-up at the
// seed it answers; a win takes the fragment when the roll falls within the chance.
TEST_F(RobHandlersTest, AKeeperRobIsTheSharedRulesRunAndAWinTakesTheFragmentByItsChance) {
    for (const bool lowRoll : {true, false}) {
        SCOPED_TRACE(lowRoll ? "a roll within the chance" : "a roll above it");
        const FixedDraws draws(lowRoll);
        GameServer server(options(30, 10));
        const BattlePlayer player = loopback::battlePlayerOf(server.save());
        auto peer = loggedIn(server);
        const int item = fragmentOf(kTreasure, 1);
        const auto offered = list(server, *peer, item);
        ASSERT_TRUE(offered);
        ASSERT_EQ(offered->robtarget_size(), 1) << "every draw names the same keeper";
        const int keeper = offered->robtarget(0).keeperid();

        const auto answer = rob(server, *peer, keeper, 0);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->errorid(), 0);
        EXPECT_EQ(answer->keeperid(), keeper);
        EXPECT_FALSE(answer->has_playerid());
        ASSERT_TRUE(answer->has_randomseed());
        const auto check = peer->awaitBody<robCheckResponse>(server, "robCheckResponse");
        ASSERT_TRUE(check);

        clsPvKBattle rerun;
        rerun.S_init(player, keeper, static_cast<double>(answer->randomseed()));
        rerun.S_Check();
        const int result = static_cast<int>(rerun.result().value_or(Enum_Result::Lost));
        EXPECT_EQ(answer->resultinfo().result(), result);
        EXPECT_EQ(check->result(), result);
        const bool taken = result == static_cast<int>(Enum_Result::Win) && lowRoll;
        EXPECT_EQ(answer->resultinfo().has_fragmenttype(), taken);
        EXPECT_EQ(check->has_fragmenttype(), taken);
        const auto held = std::ranges::count_if(server.save().treasureChips, [item](const ItemMsg& chip) {
            return chip.type() == item && chip.count() == 1;
        });
        EXPECT_EQ(held, taken ? 1 : 0);
        EXPECT_EQ(server.save().playerinfo->vigour(), 8);

        // The list is used up: the same keeper again needs a new list.
        const auto again = rob(server, *peer, keeper, 0, 4);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->errorid(), kTipNotNow);
        EXPECT_EQ(server.save().playerinfo->vigour(), 8);
    }
}

TEST_F(RobHandlersTest, ARobOrListIsRefusedWithoutTheGateTheVigourOrAListedTarget) {
    const struct {
        const char* name;
        int leadLevel;
        int vigour;
        std::optional<int> listed; // the fragment the list was asked for; none: no list
        int listError;
        bool listedKeeper; // rob the keeper listed, else keeper 1001 (never in the level-30 pool)
        std::int64_t player;
        int robError;
    } cases[] = {
        {"robbing closed", 17, 10, fragmentOf(kTreasure, 1), kTipLootClosed, true, 0, kTipLootClosed},
        {"no list asked", 30, 10, std::nullopt, 0, false, 0, kTipNotNow},
        {"no fragment named", 30, 10, 0, kTipNotNow, false, 0, kTipNotNow},
        {"an item that is no treasure fragment", 30, 10, 5101, kTipNotNow, false, 0, kTipNotNow},
        {"a keeper not listed", 30, 10, fragmentOf(kTreasure, 1), 0, false, 0, kTipNotNow},
        {"a player not listed", 30, 10, fragmentOf(kTreasure, 1), 0, false, 77, kTipNotNow},
        {"one vigour", 30, 1, fragmentOf(kTreasure, 1), 0, true, 0, kTipNotNow},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        GameServer server(options(each.leadLevel, each.vigour));
        auto peer = loggedIn(server);
        int keeper = 1001;
        if (each.listed) {
            const auto offered = list(server, *peer, *each.listed == 0 ? std::nullopt : each.listed);
            ASSERT_TRUE(offered);
            EXPECT_EQ(offered->errorid(), each.listError);
            if (each.listedKeeper && offered->robtarget_size() > 0) {
                keeper = offered->robtarget(0).keeperid();
            }
        }
        const auto answer = rob(server, *peer, each.player != 0 ? 0 : keeper, each.player);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->errorid(), each.robError);
        EXPECT_FALSE(answer->has_randomseed());
        EXPECT_EQ(server.save().playerinfo->vigour(), each.vigour);
        EXPECT_TRUE(server.save().treasureChips.empty());
    }
}

} // namespace
