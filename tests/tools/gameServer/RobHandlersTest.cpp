// The loopback server's rob answers: the targets listed for a treasure fragment from the keeper
// pool of the player's level, a keeper rob fought by the shared rules with its vigour spent and
// the fragment taken by the rob's chance, its check pushed with the same result, and each
// refusal leaving the save as it was.

#include "CH/ch_price/PurchaseLimits.h"
#include "CH/services/RuleServices.h"
#include "ServerFixture.h"
#include "common/logic/battle/PvKBattle.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "tools/gameServer/OtherPlayers.h"
#include "tools/gameServer/PlayerBattle.h"
#include "tools/gameServer/PlayerRecord.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>

#include <other.pb.h>
#include <treasure.pb.h>

namespace {

using loopback::GameServer;

// Answers several refusals: a list without a treasure fragment, a target not on the current list,
// and too little vigour.
constexpr int kTipNotNow = 100007;
constexpr int kTipLootClosed = 3012;
// Its treasure's success rate is 5400.
constexpr int kTreasure = 1003;

// Counts n from 0, so the 1 passed below picks the second fragment. An unknown treasure or a
// missing fragment gives 0 instead of reading past the row, and the refusal table below uses 0 to
// mean that no fragment is named.
int fragmentOf(int treasure, std::size_t n) {
    const TreasureRow* row = g_treasureDataConfig.find(treasure);
    return row != nullptr && n < row->fragment.size() ? row->fragment[n] : 0;
}

// Every draw of the rules' generator gives the low or the high end of its range.
class FixedDraws {
public:
    explicit FixedDraws(bool low)
        : previous_(setRuleRandomSource([low](int lo, int hi) { return low ? lo : hi; })) {}
    // Puts back the source that the constructor replaced. Without this the fixed draws would
    // outlive their scope and later tests would draw from them too.
    ~FixedDraws() { setRuleRandomSource(std::move(previous_)); }

private:
    RuleRandomSource previous_;
};

// A rob test starts a server on its options, logs a peer in and asks for a list before it robs a
// target from it. The checks read the answers and the server's save side by side.
class RobHandlersTest : public test::ServerFixture {
protected:
    // The sample save with its lead at the level given, this much vigour and no treasure fragments.
    static loopback::ServerOptions options(int leadLevel, int vigour) {
        loopback::ServerOptions made = sampleOptions();
        // Only heroes of a lead type change level; the partners keep the sample's. In the cases
        // below robbing is open at 30 and closed at 17.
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

    // Both ids are set on each request, and a 0 marks the side that is not meant: keeper 0 with
    // player 20001 robs a player. The default sequence follows the list's 2; a second rob passes
    // 4.
    static std::optional<robResponse> rob(GameServer& server, test::RawPeer& peer, int keeper,
                                          std::int64_t player, std::uint32_t sequence = 3) {
        robRequest request;
        request.set_keeperid(keeper);
        request.set_playerid(player);
        EXPECT_TRUE(peer.send("robRequest", request, sequence));
        return peer.awaitBody<robResponse>(server, "robResponse");
    }
};

TEST_F(RobHandlersTest, ListsDistinctKeepersOfTheLevelsPoolThenOtherPlayers) {
    GameServer server(options(30, 10));
    auto peer = loggedIn(server);
    const auto answer = list(server, *peer, fragmentOf(kTreasure, 1));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->errorid(), 0);
    // These are keeper ids; the 1003 among them has nothing to do with kTreasure's 1003. Keeper
    // 1001 is left out, which the refusal test relies on.
    const std::vector<int> pool = {1003, 1005, 2000, 2001, 2002, 2003, 2004, 2005};
    // Sets drop repeats, so the size check at the end exposes a target listed twice: three keeper
    // entries with one repeated and two players make 5 entries but only 2 + 2 ids.
    std::set<int> keepers;
    std::set<std::int64_t> players;
    for (const RobTargetEntry& target : answer->robtarget()) {
        if (target.keeperid() != 0) {
            EXPECT_TRUE(players.empty()) << "keepers come first";
            EXPECT_NE(std::ranges::find(pool, target.keeperid()), pool.end()) << target.keeperid();
            EXPECT_FALSE(target.has_playerid());
            keepers.insert(target.keeperid());
            continue;
        }
        const loopback::OtherPlayer* other = loopback::findOtherPlayer(server.save(), target.playerid());
        ASSERT_NE(other, nullptr) << target.playerid();
        EXPECT_EQ(target.name(), other->name);
        EXPECT_EQ(target.level(), other->level);
        EXPECT_EQ(target.role(), other->role);
        players.insert(target.playerid());
    }
    // The count may fall short of three because a keeper drawn twice is listed once; with fixed
    // draws, as in the next test, a single one remains.
    EXPECT_GE(keepers.size(), 1U);
    EXPECT_LE(keepers.size(), 3U);
    EXPECT_EQ(players.size(), 2U);
    EXPECT_EQ(keepers.size() + players.size(), static_cast<std::size_t>(answer->robtarget_size()));
}

// The rob's battle is the shared rules' run of the keeper, or of the other player's line-up,
// against the player's at the seed it answers; a won keeper rob takes the fragment when the roll
// falls within the chance, a won player rob always.
TEST_F(RobHandlersTest, ARobIsTheSharedRulesRunAndAWinTakesTheFragmentByItsChance) {
    for (const bool onPlayer : {false, true}) {
        for (const bool lowRoll : {true, false}) {
            SCOPED_TRACE(std::string(onPlayer ? "a player" : "a keeper") +
                         (lowRoll ? ", a roll within the chance" : ", a roll above it"));
            // Must be in place before the list is asked, because it steers the draw of the keepers
            // as well as the roll for the fragment.
            const FixedDraws draws(lowRoll);
            loopback::ServerOptions made = options(30, 10);
            // An hour of protection lies ahead at the start, so both outcomes can be seen: it
            // drops to 0 after robbing a player and stays above 0 after robbing a keeper.
            made.save.playerinfo->set_avoidrobtime(static_cast<std::int64_t>(now) + 3600);
            GameServer server(std::move(made));
            // Taken before the rob changes the save, so the rerun fights with the same line-up the
            // server started from.
            const BattlePlayer own = loopback::battlePlayerOf(server.save());
            auto peer = loggedIn(server);
            const int item = fragmentOf(kTreasure, 1);
            const auto offered = list(server, *peer, item);
            ASSERT_TRUE(offered);
            ASSERT_EQ(offered->robtarget_size(), 3) << "every draw names the same keeper";
            const RobTargetEntry& target = offered->robtarget(onPlayer ? 1 : 0);

            const auto answer = rob(server, *peer, target.keeperid(), target.playerid());
            ASSERT_TRUE(answer);
            EXPECT_EQ(answer->errorid(), 0);
            ASSERT_TRUE(answer->has_randomseed());
            const auto check = peer->awaitBody<robCheckResponse>(server, "robCheckResponse");
            ASSERT_TRUE(check);

            int result = 0;
            if (onPlayer) {
                EXPECT_FALSE(answer->has_keeperid());
                EXPECT_EQ(answer->playerid(), target.playerid());
                const loopback::PlayerBattle rerun = loopback::fightPlayers(
                    own,
                    loopback::battlePlayerOf(*loopback::findOtherPlayer(server.save(), target.playerid())),
                    answer->randomseed());
                result = rerun.result;
                EXPECT_EQ(answer->lineup_size(), static_cast<int>(rerun.lineup.size()));
                EXPECT_EQ(server.save().playerinfo->avoidrobtime(), 0) << "robbing a player ends protection";
            } else {
                EXPECT_EQ(answer->keeperid(), target.keeperid());
                EXPECT_FALSE(answer->has_playerid());
                clsPvKBattle rerun;
                rerun.S_init(own, target.keeperid(), static_cast<double>(answer->randomseed()));
                rerun.S_Check();
                result = static_cast<int>(rerun.result().value_or(Enum_Result::Lost));
                EXPECT_GT(server.save().playerinfo->avoidrobtime(), 0);
            }
            EXPECT_EQ(answer->resultinfo().result(), result);
            EXPECT_EQ(check->result(), result);
            // The outcome of the battle is not presumed. A loss expects no fragment whatever the
            // roll; a win over a player expects one in both rounds, and a win over a keeper only
            // with the low roll, since the high end of the range lies above the 5400 success rate.
            const bool taken = result == static_cast<int>(Enum_Result::Win) && (lowRoll || onPlayer);
            EXPECT_EQ(answer->resultinfo().has_fragmenttype(), taken);
            EXPECT_EQ(check->has_fragmenttype(), taken);
            const auto held = std::ranges::count_if(server.save().treasureChips, [item](const ItemMsg& chip) {
                return chip.type() == item && chip.count() == 1;
            });
            EXPECT_EQ(held, taken ? 1 : 0);
            // A rob costs 2 vigour, 10 - 2 = 8, whether it is won or lost.
            EXPECT_EQ(server.save().playerinfo->vigour(), 8);

            // The list is used up: the same target again needs a new list.
            const auto again = rob(server, *peer, target.keeperid(), target.playerid(), 4);
            ASSERT_TRUE(again);
            // The remaining 8 vigour would pay for another rob, so the refusal comes from the
            // missing list.
            EXPECT_EQ(again->errorid(), kTipNotNow);
            EXPECT_EQ(server.save().playerinfo->vigour(), 8);
        }
    }
}

TEST_F(RobHandlersTest, ARobOrListIsRefusedWithoutTheGateTheVigourOrAListedTarget) {
    // A listed value of 0 sends a list request that names no fragment, while nullopt sends none at
    // all. The row with one vigour stands just below the 2 a rob costs, and its keeper is taken
    // from the list so that only the vigour can refuse it.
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
        {"a player listed but no list any more", 30, 10, std::nullopt, 0, false, 20001, kTipNotNow},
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
            // A refused list may offer nothing, as when robbing is closed; then keeper 1001 is
            // robbed instead, and the closed gate has to answer before the unlisted target does.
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

namespace {

TEST_F(RobHandlersTest, VigourIsBoughtAtTheSharedPriceWithinTheDailyPurchases) {
    // One gem below the first price fails for want of gems, and a count already at the maximum for
    // vip 0 fails although 1000 gems are there. The bought column is the number of purchases made
    // before this one.
    const struct {
        const char* name;
        int bought;
        std::int64_t gems;
        int error;
    } cases[] = {
        {"the first", 0, 1000, 0},
        {"a later one", 2, 1000, 0},
        {"gems short", 0, ch_getBuyVigourCost(0) - 1, 100000},
        {"the day's purchases made", ch_getBuyVigourMaxCount(0), 1000, 21030},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        loopback::ServerOptions made = options(30, 1);
        // The purchase limit in the table was asked for vip 0, so the save has to be at the same
        // vip.
        made.save.playerinfo->set_vip(0);
        made.save.playerinfo->set_buyvigourcount(each.bought);
        made.save.playerinfo->set_gem(each.gems);
        // Today's purchase record, so the count stands.
        made.save.shops.emplace().mutable_goodsbuyrecord();
        // Whole days by integer division: 1780272000 / 86400 = 20605, and each later second of
        // that day gives the same number.
        made.save.shopDay = static_cast<std::int64_t>(host::calendarTime()) / 86400;
        GameServer server(std::move(made));
        auto peer = loggedIn(server);
        ASSERT_TRUE(peer->send("buyVigourRequest", buyVigourRequest(), 2));
        const auto answer = peer->awaitBody<buyVigourResponse>(server, "buyVigourResponse");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->errorid(), each.error);
        const PlayerInfoMsg& info = *server.save().playerinfo;
        const bool sold = each.error == 0;
        EXPECT_EQ(info.vigour(), sold ? 1 + VAR_BUY_VIGOUR_GAIN : 1);
        // The price goes by the purchases made before this one: with 2 bought it is
        // ch_getBuyVigourCost(2), and the count then becomes 3. A refusal leaves vigour, gems and
        // count alone.
        EXPECT_EQ(info.gem(), sold ? each.gems - ch_getBuyVigourCost(each.bought) : each.gems);
        EXPECT_EQ(info.buyvigourcount(), sold ? each.bought + 1 : each.bought);
    }
}

} // namespace
