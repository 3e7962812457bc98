// What the chapter map sends and plays: attempt purchases, the battle and the sweeps, and a
// sweep's results run by run; the sweep counts as a table.

#include "LevelPageFixture.h"
#include "client/SendMsg.h"
#include "client/pages/PageManager.h"
#include "client/pages/campaign/chapter/SweepRuns.h"
#include "client/utils/response/EventResponse.h"
#include "common/logic/define/Tags.h"
#include "support/loopback/LoopbackClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <battle.pb.h>

namespace test {
namespace {

using testing::ElementsAre;

std::int64_t intArg(const ShownTip& tip, std::size_t i) {
    return i < tip.args.size() ? std::get<std::int64_t>(tip.args[i].value()) : -1;
}

struct SweepCountCase {
    int stamina;
    int cost;
    int left;
    int runs;
    int afterPurchase;
};

TEST(SweepRunsTest, FullSweepCounts) {
    const SweepCountCase cases[] = {
        {100, 6, 20, 10, 10}, // ten at most
        {40, 12, 2, 2, 2},    // the attempts left
        {60, 6, 0, 1, 0},     // none left: one, whose attempt purchase is offered
        {4, 6, 20, 1, 5},     // short of stamina: one; after a purchase, what 4 + 30 pays for
        {4, 6, 3, 1, 3},      {1, 2, 20, 1, 10}, // after a purchase too, at most ten
        {5, 0, 4, 4, 4},                         // a checkpoint that costs nothing
    };
    for (const SweepCountCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.stamina << " stamina, cost " << c.cost << ", " << c.left << " left");
        EXPECT_EQ(sweepAllRuns(c.stamina, c.cost, c.left), c.runs);
        EXPECT_EQ(sweepRunsAfterStaminaPurchase(c.stamina, c.cost, c.left), c.afterPurchase);
    }
}

struct PurchaseCase {
    const char* name;
    int vip;
    int gem;
    int buycounts;
    int tip;
    std::int64_t purchase; // the purchase number the offer names
    std::int64_t price;
    bool bought;
};

TEST_F(LevelPageTest, AttemptPurchases) {
    const PurchaseCase cases[] = {
        {"VIP 0 cannot buy", 0, 300, 0, 21013, -1, -1, false},
        {"the first purchase costs 15", 2, 300, 0, 21012, 1, 15, true},
        {"the second 30", 2, 300, 1, 21012, 2, 30, true},
        {"no third at VIP 2", 2, 300, 2, 21013, -1, -1, false},
        {"too few gems", 2, 10, 0, 21012, 1, 15, false},
    };
    const int first = ids(1).front();
    const int limit = limitOf(first);
    for (const PurchaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All the day's attempts (the free ones and those bought) are used.
        ASSERT_NO_FATAL_FAILURE(
            enter({{first, 3, limit + c.buycounts, c.buycounts}}, [&](PlayerInfoMsg& player) {
                player.set_vip(c.vip);
                player.set_gem(c.gem);
            }));
        open(1);
        ASSERT_TRUE(tapLater(slot(1)));
        const std::size_t from = mark();
        ASSERT_TRUE(tapLater(kIntro + "btn_chuangguan"));
        ASSERT_FALSE(bed.tips().empty());
        const ShownTip offer = bed.tips().back();
        EXPECT_EQ(offer.id, c.tip);
        if (c.tip == 21012) {
            EXPECT_EQ(intArg(offer, 0), c.purchase);
            EXPECT_EQ(intArg(offer, 1), c.price);
            ASSERT_TRUE(bed.confirmLastTip());
        }
        if (c.bought) {
            // The battle follows the purchase at once, without waiting for its answer.
            EXPECT_THAT(sentSince(from), ElementsAre("buy attempt " + std::to_string(first),
                                                     "battle " + std::to_string(first)));
        } else {
            EXPECT_TRUE(sentSince(from).empty());
            if (c.tip == 21012) {
                EXPECT_EQ(bed.tips().back().id, 100000) << "not enough gems";
            }
        }
        leave();
    }
}

// The purchase is not awaited; until its answer comes, another tap cannot buy again on the old
// count of attempts.
TEST_F(LevelPageTest, AnUnansweredPurchaseIsNotOfferedAgain) {
    const int first = ids(1).front();
    ASSERT_NO_FATAL_FAILURE(enter({{first, 3, limitOf(first), 0}}));
    open(1);
    ASSERT_TRUE(tapLater(slot(1)));
    ASSERT_TRUE(tapLater(kIntro + "btn_saodang"));
    bed.advance(0.5);
    const std::size_t from = mark();
    ASSERT_TRUE(tapLater(kSweepDialog + "btn_saodangyici"));
    ASSERT_EQ(bed.tips().back().id, 21012);
    ASSERT_TRUE(bed.confirmLastTip());
    // The sweep that followed is refused, so nothing blocks the dialog; the purchase is still out.
    sweepResponse refused;
    refused.set_errorid(21013);
    ASSERT_EQ(deliverServerFrame("sweepResponse", refused.SerializeAsString(), 0), 0);
    bed.clearTips();
    ASSERT_TRUE(tapLater(kSweepDialog + "btn_saodangyici"));
    EXPECT_TRUE(bed.tips().empty()) << "no second offer";
    EXPECT_THAT(sentSince(from), ElementsAre("buy attempt " + std::to_string(first),
                                             "sweep " + std::to_string(first) + " x1"));

    // Its answer ends the wait: the next shortage is offered again.
    buyCheckpointCountResponse answer;
    answer.set_errorid(0);
    ASSERT_EQ(deliverServerFrame("buyCheckpointCountResponse", answer.SerializeAsString(), 0), 0);
    ASSERT_TRUE(tapLater(kSweepDialog + "btn_saodangyici"));
    ASSERT_FALSE(bed.tips().empty());
    EXPECT_EQ(bed.tips().back().id, 21012);
}

struct SweepCase {
    const char* name;
    const char* button;
    int stamina;
    int left; // attempts left of the day's free ones
    int bought;
    int runs;
};

TEST_F(LevelPageTest, SweepsAskForTheirRuns) {
    const SweepCase cases[] = {
        {"once", "btn_saodangyici", 60, 9, 0, 1},
        {"all: the attempts left", "btn_quanlisaodang", 60, 4, 0, 4},
        {"all: what the stamina pays for", "btn_quanlisaodang", 18, 10, 0, 3},
        {"all: ten at most", "btn_quanlisaodang", 120, 10, 5, 10},
    };
    const int first = ids(1).front();
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(enter({{first, 3, limitOf(first) - c.left, c.bought}},
                                      [&](PlayerInfoMsg& player) { player.set_stamina(c.stamina); }));
        open(1);
        ASSERT_TRUE(tapLater(slot(1)));
        EXPECT_FALSE(bed.isShown(kSweepDialog));
        ASSERT_TRUE(tapLater(kIntro + "btn_saodang"));
        bed.advance(0.5);
        EXPECT_TRUE(bed.isShown(kSweepDialog));
        const std::size_t from = mark();
        ASSERT_TRUE(tapLater(kSweepDialog + c.button));
        tapLater(kSweepDialog + c.button); // a double tap: the busy indicator takes it
        EXPECT_THAT(sentSince(from),
                    ElementsAre("sweep " + std::to_string(first) + " x" + std::to_string(c.runs)));
        leave();
    }
}

TEST_F(LevelPageTest, ASweepShortOfStaminaCountsAgainAfterThePurchase) {
    const int first = ids(1).front();
    ASSERT_NO_FATAL_FAILURE(
        enter({{first, 3, limitOf(first) - 4}}, [](PlayerInfoMsg& player) { player.set_stamina(4); }));
    open(1);
    ASSERT_TRUE(tapLater(slot(1)));
    ASSERT_TRUE(tapLater(kIntro + "btn_saodang"));
    bed.advance(0.5);
    const std::size_t from = mark();
    ASSERT_TRUE(tapLater(kSweepDialog + "btn_quanlisaodang"));
    ASSERT_FALSE(bed.tips().empty());
    ASSERT_EQ(bed.tips().back().id, 21021) << "the stamina purchase is offered";
    ASSERT_TRUE(bed.confirmLastTip());
    ASSERT_TRUE(deliverUntil(*server, [] { return g_eventResponse.isPending("sweepResponse"); }));
    // Four attempts are left; 4 + 30 stamina would pay for five.
    EXPECT_THAT(sentSince(from), ElementsAre("buyStaminaRequest", "sweep " + std::to_string(first) + " x4"));
}

SweepBattleMsg& addRun(sweepResponse& reply, int gold, int exp) {
    SweepBattleMsg& run = *reply.add_battleresults();
    run.set_gold(gold);
    run.set_exp(exp);
    RewardMsg& loot = *run.add_loots();
    loot.set_type(static_cast<int>(Enum_LootType::Item));
    loot.set_value(5001);
    loot.set_count(1);
    return run;
}

// Three runs; the second levels the lead up. The first plays under the animation, each shows
// its awards, and the level-up page opens after the second run's awards.
TEST_F(LevelPageTest, ASweepPlaysItsRunsAndTheLevelUp) {
    const int first = ids(1).front();
    ASSERT_NO_FATAL_FAILURE(enter({{first, 3, 1}}));
    clsLevelPage& shown = open(1);
    ASSERT_TRUE(tapLater(slot(1)));
    ASSERT_TRUE(tapLater(kIntro + "btn_saodang"));
    bed.advance(0.5);

    sweepResponse reply;
    reply.set_errorid(0);
    addRun(reply, 100, 10);
    LeadUpLevelMsg& levelUp = *addRun(reply, 100, 10).mutable_levelup();
    levelUp.set_oldlevel(20);
    levelUp.set_newlevel(21);
    addRun(reply, 100, 10);
    ASSERT_EQ(deliverServerFrame("sweepResponse", reply.SerializeAsString(), 0), 0);
    bed.advance(0.1);
    EXPECT_TRUE(shown.isSweeping());
    EXPECT_FALSE(bed.isShown(kSweepDialog));
    EXPECT_TRUE(bed.isShown(kPage + "pnl_saodangzhedang")) << "the overlay blocks the map";
    // A tap on the overlay does not close it while the first run plays.
    ASSERT_TRUE(tapLater(kPage + "pnl_saodangzhedang"));
    EXPECT_TRUE(bed.isShown(kPage + "pnl_saodangzhedang"));

    // The first run: its movement (1 s), three awards 0.5 s apart, then the dialog again.
    bed.advance(1 + 1.5 + 0.1);
    EXPECT_FALSE(shown.isSweeping());
    EXPECT_EQ(GetPageManager().getPage(kTagLevelUpPage), nullptr);
    // The second run's awards, then its level-up.
    bed.advance(1 + 1.5 + 0.1);
    EXPECT_NE(bed.find("kTagLevelUpPage"), nullptr) << "the level-up page follows the second run";
}

} // namespace
} // namespace test
