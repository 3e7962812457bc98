// The loopback server's robbing answers: a treasure compounded from one of each of its
// fragments, protection for a token or silver running on from a protection that runs, and each
// refusal leaving the save as it was.

#include "ServerFixture.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include <treasure.pb.h>

namespace {

using loopback::GameServer;

// Expected for requests that cannot be met as they stand: no type, an unknown treasure, one
// without fragments, no token, or a price other than the set one.
constexpr int kTipNotNow = 100007;
constexpr int kTipGoldShort = 100002;
constexpr int kTipFragmentsMissing = 20802;
constexpr int kTipLootClosed = 3012;
constexpr double kCalendar = 1780308000;

// Covers compounding and protection. The calendar is frozen, so end times can be compared exactly,
// and options() first empties the treasure lists and sets known silver, then lets the test's own
// fill change the save. Every case gets a new server, and the checks read the server's save
// directly after the answer has come.
class LootHandlersTest : public test::ServerFixture {
protected:
    void SetUp() override {
        previous_ = host::setCalendarClock([] { return kCalendar; });
    }
    // Puts back the clock SetUp replaced, so later tests do not run on the frozen time.
    void TearDown() override { host::setCalendarClock(std::move(previous_)); }

    // The sample save with its lead at the level given, 100 silver, and `fill`'s changes.
    static loopback::ServerOptions options(int leadLevel,
                                           const std::function<void(loopback::PlayerSave&)>& fill) {
        loopback::ServerOptions made = sampleOptions();
        for (HeroMsg& hero : made.save.heroes) {
            // The sample's lead may be any of the types listed, so the level is set by type and
            // not by position in the list.
            if (std::ranges::find(VAR_LEAD_HERO, hero.type()) != std::end(VAR_LEAD_HERO)) {
                hero.set_level(leadLevel);
            }
        }
        made.save.playerinfo->set_gold(100);
        made.save.playerinfo->set_avoidrobtime(0);
        made.save.treasureChips.clear();
        made.save.treasures.clear();
        // Runs last so that a test can override the values above, as the protection cases do with
        // silver and the running time.
        fill(made.save);
        return made;
    }

    static void addChip(loopback::PlayerSave& save, int type, int count) {
        ItemMsg& chip = save.treasureChips.emplace_back();
        // The size already includes the new stack, so the first gets id 501, the second 502, and
        // ids stay distinct while stacks are only added.
        chip.set_id(static_cast<std::int64_t>(save.treasureChips.size()) + 500);
        chip.set_type(type);
        chip.set_count(count);
    }

    // The treasure's fragment item ids (none without a row).
    static std::vector<int> fragmentsOf(int treasure) {
        const TreasureRow* row = g_treasureDataConfig.find(treasure);
        // A copy is returned, and an unknown treasure gives an empty list, which makes addSet add
        // nothing.
        return row != nullptr ? row->fragment : std::vector<int>();
    }
    // Every fragment of the treasure once.
    static void addSet(loopback::PlayerSave& save, int treasure) {
        for (const int fragment : fragmentsOf(treasure)) {
            addChip(save, fragment, 1);
        }
    }

private:
    host::ClockSource previous_;
};

TEST_F(LootHandlersTest, ACompoundTakesOneOfEachFragmentAndAddsTheTreasure) {
    GameServer server(options(20, [](loopback::PlayerSave& save) {
        addSet(save, 1002);
        // One stack holds 3 and the others 1. Taking one of each leaves 2 in the first and empties
        // the rest, so a single stack remains.
        save.treasureChips.front().set_count(3);
    }));
    auto peer = loggedIn(server);
    treasureCompound request;
    request.set_type(1002);
    ASSERT_TRUE(peer->send("treasureCompound", request, 2));
    const auto answer = peer->awaitBody<treasureCompoundResponse>(server, "treasureCompoundResponse");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->errorid(), 0);
    ASSERT_EQ(server.save().treasures.size(), 1U);
    EXPECT_EQ(server.save().treasures.front().type(), 1002);
    EXPECT_EQ(server.save().treasures.front().level(), 0);
    EXPECT_EQ(server.save().treasures.front().heroid(), 0);
    ASSERT_EQ(server.save().treasureChips.size(), 1U) << "the emptied stacks leave";
    EXPECT_EQ(server.save().treasureChips.front().count(), 2);
}

TEST_F(LootHandlersTest, ACompoundIsRefusedWithoutItsGateRowOrPieces) {
    // All cases share one save: the full set of 1001 and a single piece of 1003. The first asks
    // for 1001, which could be made, so only the lead's level of 17 stands in the way; the last
    // has one piece of 1003 but not the others.
    const struct {
        const char* name;
        int leadLevel;
        std::optional<int> type;
        int error;
    } cases[] = {
        {"robbing closed", 17, 1001, kTipLootClosed},
        {"no type", 20, std::nullopt, kTipNotNow},
        {"no row", 20, 999999, kTipNotNow},
        {"a treasure of no fragments", 20, 3000, kTipNotNow},
        {"a piece missing", 20, 1003, kTipFragmentsMissing},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        GameServer server(options(each.leadLevel, [](loopback::PlayerSave& save) {
            addSet(save, 1001);
            // at(0) throws if 1003 has no fragments, rather than quietly leaving the piece out.
            addChip(save, fragmentsOf(1003).at(0), 1);
        }));
        auto peer = loggedIn(server);
        treasureCompound request;
        // Leaving the field unset is what the case without a type tests, as opposed to sending a
        // type of 0.
        if (each.type) {
            request.set_type(*each.type);
        }
        ASSERT_TRUE(peer->send("treasureCompound", request, 2));
        const auto answer = peer->awaitBody<treasureCompoundResponse>(server, "treasureCompoundResponse");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->errorid(), each.error);
        EXPECT_TRUE(server.save().treasures.empty());
        // Seven stacks are the fragments of 1001 and the one piece of 1003; a refusal must not
        // have taken from any.
        EXPECT_EQ(server.save().treasureChips.size(), 7U);
    }
}

TEST_F(LootHandlersTest, ProtectionIsPaidOnceAndRunsOnFromAProtectionThatRuns) {
    constexpr std::int64_t kNow = static_cast<std::int64_t>(kCalendar);
    // A price means paying in silver and no price means paying with a token. endsAt is compared
    // only where error is 0. A protection running until kNow + 60 is extended from that moment, to
    // kNow + 60 + VAR_AVOIDROB_ITEM_TIME, while one that ended at kNow - 60 counts for nothing and
    // the new one runs from kNow.
    const struct {
        const char* name;
        int leadLevel;
        int tokens;
        std::int64_t gold;
        std::optional<int> price;
        std::int64_t runningUntil;
        int error;
        std::int64_t endsAt;
    } cases[] = {
        {"silver", 20, 0, 100, VAR_AVOID_GOLD, 0, 0, kNow + VAR_AVOIDROB_ITEM_TIME},
        {"a token", 20, 2, 100, std::nullopt, 0, 0, kNow + VAR_AVOIDROB_ITEM_TIME},
        {"on top of a running one", 20, 1, 100, std::nullopt, kNow + 60, 0,
         kNow + 60 + VAR_AVOIDROB_ITEM_TIME},
        {"an ended one", 20, 0, 100, VAR_AVOID_GOLD, kNow - 60, 0, kNow + VAR_AVOIDROB_ITEM_TIME},
        {"robbing closed", 17, 1, 100, std::nullopt, 0, kTipLootClosed, 0},
        {"no token", 20, 0, 100, std::nullopt, 0, kTipNotNow, 0},
        {"another price", 20, 0, 100, 1, 0, kTipNotNow, 0},
        {"silver short", 20, 0, VAR_AVOID_GOLD - 1, VAR_AVOID_GOLD, 0, kTipGoldShort, 0},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        GameServer server(options(each.leadLevel, [&each](loopback::PlayerSave& save) {
            save.playerinfo->set_gold(each.gold);
            save.playerinfo->set_avoidrobtime(each.runningUntil);
            // Tokens the sample may carry are removed, so the case's own number is the whole
            // stock.
            std::erase_if(save.items,
                          [](const ItemMsg& item) { return item.type() == VAR_AVOIDROB_ITEMTYPE; });
            // With no tokens there is no stack at all, not one with a count of 0.
            if (each.tokens > 0) {
                ItemMsg& token = save.items.emplace_back();
                token.set_id(900);
                token.set_type(VAR_AVOIDROB_ITEMTYPE);
                token.set_count(each.tokens);
            }
        }));
        auto peer = loggedIn(server);
        avoidRobRequest request;
        // Having the silver field present is what chooses the way of paying; the token cases leave
        // it out.
        if (each.price) {
            request.set_gold(*each.price);
        }
        ASSERT_TRUE(peer->send("avoidRobRequest", request, 2));
        const auto answer = peer->awaitBody<avoidRobResponse>(server, "avoidRobResponse");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->errorid(), each.error);
        const PlayerInfoMsg& info = *server.save().playerinfo;
        const bool paid = each.error == 0;
        // After a refusal the time must still be what the case put in, not 0 by default.
        EXPECT_EQ(info.avoidrobtime(), paid ? each.endsAt : each.runningUntil);
        // Silver goes down only when it was the means of payment, so a token case also proves that
        // nothing is charged twice.
        EXPECT_EQ(info.gold(), paid && each.price ? each.gold - VAR_AVOID_GOLD : each.gold);
        const auto token = std::ranges::find_if(
            server.save().items, [](const ItemMsg& item) { return item.type() == VAR_AVOIDROB_ITEMTYPE; });
        // A last token may leave its stack empty or gone; both read as 0.
        const int tokensLeft = token != server.save().items.end() ? static_cast<int>(token->count()) : 0;
        EXPECT_EQ(tokensLeft, paid && !each.price ? each.tokens - 1 : each.tokens);
    }
}

} // namespace
