/*
 * Pins the activity reward tables by comparing what the getters return with literal loot, so a
 * changed amount, id or position fails. Lookups by day, key or card answer with an optional, and
 * the tests keep "no entry" apart from "an entry that is empty". Lists read by index are first
 * checked for size with an assertion that ends the test, because the reads after it need those
 * elements.
 */
#include "CH/ch_activity/AimAwards.h"
#include "CH/ch_activity/AwardShow.h"
#include "CH/ch_activity/LoginAward.h"
#include "CH/ch_activity/NewYear.h"
#include "CH/ch_activity/Prolog.h"
#include "CH/ch_activity/RoundReward.h"
#include "CH/ch_activity/Turntable.h"

#include <gtest/gtest.h>
#include <numeric>

namespace {

int weightSum(const std::vector<WeightedLoot>& wheel) {
    return std::accumulate(wheel.begin(), wheel.end(), 0,
                           [](int sum, const WeightedLoot& e) { return sum + e.weight; });
}

// Strict order is required, so two equal thresholds fail too. A list of zero or one tier passes
// without a comparison, so callers assert the size first. The message counts from one: i = 1
// reports "tier 2", the later of the pair.
void expectAscending(const std::vector<RewardTier>& tiers) {
    for (std::size_t i = 1; i < tiers.size(); ++i) {
        EXPECT_LT(tiers[i - 1].threshold, tiers[i].threshold) << "tier " << i + 1;
    }
}

} // namespace

TEST(LoginAward, SevenOwnDaysThenTenRepeatingOnesUpToDay60) {
    EXPECT_EQ(ch_getLoginAward(1), (LootList{{Enum_LootType::Gem, 0, 100},
                                             {Enum_LootType::Item, 5002, 10},
                                             {Enum_LootType::Equipment, 3007, 1}}));
    EXPECT_EQ(ch_getLoginAward(2)->back(), (LootTriple{Enum_LootType::Hero, 40600, 1}));
    EXPECT_EQ(ch_getLoginAward(7), (LootList{{Enum_LootType::Gem, 0, 250},
                                             {Enum_LootType::Gold, 0, 250000},
                                             {Enum_LootType::Item, 5002, 50},
                                             {Enum_LootType::Equipment, 4010, 1}}));
    EXPECT_EQ(ch_getLoginAward(17), (LootList{{Enum_LootType::Gem, 0, 50},
                                              {Enum_LootType::Gold, 0, 50000},
                                              {Enum_LootType::Item, 5104, 5}}));
    // Maps a later day back onto days 8 to 17: day 18 gives 8 + 10 % 10 = 8, day 27 gives 8 + 19 %
    // 10 = 17, day 60 gives 8 + 52 % 10 = 10.
    for (int day = 18; day <= 60; ++day) {
        EXPECT_EQ(ch_getLoginAward(day), ch_getLoginAward(8 + (day - 8) % 10)) << "day " << day;
    }
    EXPECT_EQ(ch_getLoginAward(60), ch_getLoginAward(10));
    // Without this, a table with one and the same list on all repeating days would satisfy the
    // loop as well.
    EXPECT_NE(ch_getLoginAward(8), ch_getLoginAward(9));
    for (int day : {0, -1, 61}) {
        EXPECT_EQ(ch_getLoginAward(day), std::nullopt) << "day " << day;
    }
}

TEST(NewYear, ElevenDaysAndTheirWindow) {
    EXPECT_EQ(ch_getNewyearAward(1), (LootList{{Enum_LootType::Gold, 0, 18888},
                                               {Enum_LootType::Item, 5312, 1},
                                               {Enum_LootType::Item, 5302, 1},
                                               {Enum_LootType::Item, 130800, 5}}));
    EXPECT_EQ(ch_getNewyearAward(5)->front(), (LootTriple{Enum_LootType::Gem, 0, 58}));
    EXPECT_EQ(ch_getNewyearAward(8)->size(), 3u);
    EXPECT_EQ(ch_getNewyearAward(11), (LootList{{Enum_LootType::Gold, 0, 18888},
                                                {Enum_LootType::Item, 5312, 1},
                                                {Enum_LootType::Item, 5302, 1}}));
    // Both neighbours of the window must give no list at all, not an empty one.
    EXPECT_EQ(ch_getNewyearAward(0), std::nullopt);
    EXPECT_EQ(ch_getNewyearAward(12), std::nullopt);
}

TEST(Turntable, BothWheelsHaveSixteenEntriesWeighingTenThousand) {
    const std::vector<WeightedLoot> wheel = ch_getTurntableAward();
    ASSERT_EQ(wheel.size(), 16u);
    // With a total of 10000 a weight reads as hundredths of a percent: 50 on the first entry is a
    // 0.5% share, 1500 on the last is 15%. Raising one weight means lowering others on the same
    // wheel.
    EXPECT_EQ(weightSum(wheel), 10000);
    EXPECT_EQ(wheel[0], (WeightedLoot{{Enum_LootType::Hero, 10200, 1}, 50}));
    EXPECT_EQ(wheel[7], (WeightedLoot{{Enum_LootType::Gem, 0, 15}, 700}));
    EXPECT_EQ(wheel[15], (WeightedLoot{{Enum_LootType::Treasure, 3000, 1}, 1500}));

    const std::vector<WeightedLoot> gemWheel = ch_getGemTurntableAward();
    ASSERT_EQ(gemWheel.size(), 16u);
    EXPECT_EQ(weightSum(gemWheel), 10000);
    EXPECT_EQ(gemWheel[0], (WeightedLoot{{Enum_LootType::Equipment, 1012, 1}, 25}));
    EXPECT_EQ(gemWheel[2], (WeightedLoot{{Enum_LootType::Item, 5500, 1}, 150}));
    EXPECT_EQ(gemWheel[14], (WeightedLoot{{Enum_LootType::Gold, 0, 888888}, 150}));
    EXPECT_EQ(gemWheel[15], (WeightedLoot{{Enum_LootType::Item, 5312, 1}, 1500}));
}

TEST(Turntable, GemWheelPriceSpendsFreeTurnsFirstAndNeverGoesNegative) {
    // A paid turn costs 68. With 3 of 10 turns free, 7 are paid: 7 * 68 = 476. A negative free
    // count counts as none, and a surplus is capped, so 13 free for 10 turns costs 0 rather than
    // -204.
    const struct {
        int turns;
        int freeTurns;
        int cost;
    } cases[] = {{10, 0, 680}, {10, 3, 476}, {10, -2, 680}, {10, 10, 0}, {10, 13, 0}, {1, 0, 68}, {1, 4, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(ch_getGemTurntableCost(c.turns, c.freeTurns), c.cost)
            << c.turns << " turns, " << c.freeTurns << " free";
    }
}

TEST(AimAwards, StarAndFloorTiersAscendAndTheLevelListIsEmpty) {
    const std::vector<RewardTier> stars = ch_getCheckpointStarAward();
    ASSERT_EQ(stars.size(), 13u);
    expectAscending(stars);
    EXPECT_EQ(stars.front(), (RewardTier{350, {{Enum_LootType::Hero, 30500, 1}}}));
    EXPECT_EQ(stars[7], (RewardTier{750, {{Enum_LootType::Gold, 0, 2500000}}}));
    EXPECT_EQ(stars.back(), (RewardTier{1300, {{Enum_LootType::Gold, 0, 10000000}}}));

    const std::vector<RewardTier> floors = ch_getFloorAward();
    ASSERT_EQ(floors.size(), 10u);
    expectAscending(floors);
    EXPECT_EQ(floors.front(), (RewardTier{10, {{Enum_LootType::Gold, 0, 100000}}}));
    EXPECT_EQ(floors[2], (RewardTier{30, {{Enum_LootType::Rock, 0, 2500}}}));
    EXPECT_EQ(floors.back(), (RewardTier{65, {{Enum_LootType::Gold, 0, 5000000}}}));

    // TierPickerTest uses this list as its empty input, so giving it tiers breaks the expectation
    // there too.
    EXPECT_TRUE(ch_getLevelAward().empty());
}

TEST(RoundReward, EightPrizesInBoardOrder) {
    const std::vector<RewardRecord> board = ch_getRoundRewards();
    ASSERT_EQ(board.size(), 8u);
    EXPECT_EQ(board[0], (RewardRecord{Enum_LootType::Item, 120100, 3}));
    EXPECT_EQ(board[1], (RewardRecord{Enum_LootType::Gem, 0, 100}));
    EXPECT_EQ(board[3], (RewardRecord{Enum_LootType::Gold, 0, 100000}));
    EXPECT_EQ(board[7], (RewardRecord{Enum_LootType::Item, 5321, 1}));
}

TEST(AwardShow, DisplayListsHaveCountZero) {
    // Size, first and last entry catch a change in length or at either end without spelling out
    // the whole list; the inner loop covers the counts of the entries between.
    const struct {
        const char* key;
        std::size_t size;
        LootTriple first;
        LootTriple last;
    } cases[] = {
        {"CrazyDrop", 5, {Enum_LootType::Item, 5103, 0}, {Enum_LootType::Item, 5318, 0}},
        {"WeaponMake", 12, {Enum_LootType::Equipment, 1009, 0}, {Enum_LootType::Equipment, 4011, 0}},
        {"DanMake", 4, {Enum_LootType::Item, 5103, 0}, {Enum_LootType::Item, 5001, 0}},
        {"StarFloor", 4, {Enum_LootType::Gem, 0, 0}, {Enum_LootType::Item, 5321, 0}},
    };
    for (const auto& c : cases) {
        const std::optional<LootList> list = ch_getActivityAwardShow(c.key);
        ASSERT_TRUE(list) << c.key;
        ASSERT_EQ(list->size(), c.size) << c.key;
        EXPECT_EQ(list->front(), c.first) << c.key;
        EXPECT_EQ(list->back(), c.last) << c.key;
        for (const LootTriple& loot : *list) {
            EXPECT_EQ(loot.count, 0) << c.key;
        }
    }
    // No key gives an empty list, whereas an unknown key gives no list. Keys match by exact case,
    // so the lower-case spelling is unknown.
    EXPECT_EQ(ch_getActivityAwardShow(std::nullopt), LootList{});
    EXPECT_EQ(ch_getActivityAwardShow("crazydrop"), std::nullopt);
}

TEST(Prolog, TenCardsOfWhichThreeCarryTheTapHint) {
    const std::string_view hint = "（点击可施放神通）";
    for (int card : {10299, 20299, 30499}) {
        ASSERT_TRUE(ch_getPrologContent(card)) << card;
        EXPECT_TRUE(ch_getPrologContent(card)->ends_with(hint)) << card;
        // Rules out a card whose text is the hint alone.
        EXPECT_GT(ch_getPrologContent(card)->size(), hint.size()) << card;
    }
    ASSERT_TRUE(ch_getPrologContent(120));
    EXPECT_FALSE(ch_getPrologContent(120)->empty());
    EXPECT_FALSE(ch_getPrologContent(120)->ends_with(hint));
    // An optional holding an empty view equals string_view{}, while an empty optional does not.
    // These cards are therefore known but have no text, unlike 999 below.
    for (int card : {10799, 121, 122, 123, 124, 30599}) {
        EXPECT_EQ(ch_getPrologContent(card), std::string_view{}) << card;
    }
    EXPECT_EQ(ch_getPrologContent(999), std::nullopt);
}
