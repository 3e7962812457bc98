/*
 * Checks exploration: a prize table built for the player's level, a count that refills with time,
 * and two awards drawn per exploration. Building the table takes the gold roll and then the rock
 * roll, and the award rolls follow from the same scripted source, so the order of the scripted
 * values matters. The count rules receive the current time as an argument, so their tests need no
 * clock set up.
 */
#include "CH/ch_activity/Explore.h"

#include "CH/ch_common/RuleTestServices.h"
#include "common/logic/define/Constants.h"

#include <gtest/gtest.h>
#include <numeric>

using Asked = std::vector<std::pair<int, int>>;

TEST(Explore, DrawsGoldThenRockAmountsAndBuildsTheTable) {
    // Both rolls are the top of their range and give 370 gold and 7 rock, the base amounts for the
    // entries below.
    test::ScriptedRandom random({12, 2});
    const std::optional<std::vector<WeightedLoot>> table = ch_getExploreAward(12);
    ASSERT_TRUE(table);
    EXPECT_EQ(random.asked(), (Asked{{1, 12}, {1, 2}})); // gold 260 to 370, rock 6 to 7
    ASSERT_EQ(table->size(), 33u);
    // The award draw rolls from 1 to this same sum, so a changed weight also moves the ranges
    // checked in the drawing test below.
    EXPECT_EQ(std::accumulate(table->begin(), table->end(), 0,
                              [](int sum, const WeightedLoot& entry) { return sum + entry.weight; }),
              10779);
    // Positions count from 1. Entries 1 to 3 hold the 370 gold times 1, 2 and 5; entries 6 and 7
    // hold the 7 rock times 1 and 2.
    const struct {
        std::size_t position;
        WeightedLoot entry;
    } anchors[] = {
        {1, {{Enum_LootType::Gold, 0, 370}, 4000}},      {2, {{Enum_LootType::Gold, 0, 740}, 500}},
        {3, {{Enum_LootType::Gold, 0, 1850}, 150}},      {5, {{Enum_LootType::Soul, 0, 15}, 500}},
        {6, {{Enum_LootType::Rock, 0, 7}, 500}},         {7, {{Enum_LootType::Rock, 0, 14}, 150}},
        {10, {{Enum_LootType::Treasure, 3000, 1}, 150}}, {13, {{Enum_LootType::Gem, 0, 20}, 5}},
        {14, {{Enum_LootType::Item, 130400, 1}, 2}},     {16, {{Enum_LootType::Item, 5103, 1}, 2500}},
        {18, {{Enum_LootType::Item, 21005, 1}, 7}},      {33, {{Enum_LootType::Item, 24008, 1}, 7}},
    };
    for (const auto& a : anchors) {
        EXPECT_EQ((*table)[a.position - 1], a.entry) << "entry " << a.position;
    }
}

TEST(Explore, BelowLevelFiveThereIsNoRockRangeAndNothingIsDrawn) {
    for (int level : {-1, 0, 1, 4}) {
        test::ScriptedRandom random;
        EXPECT_EQ(ch_getExploreAward(level), std::nullopt) << "level " << level;
        EXPECT_TRUE(random.asked().empty());
    }
    test::ScriptedRandom random;
    ASSERT_TRUE(ch_getExploreAward(5));
    // At level 5 the rock range holds a single value, yet its roll is still asked for.
    EXPECT_EQ(random.asked(), (Asked{{1, 5}, {1, 1}}));
}

TEST(Explore, TheClockBringsCountsBackOneByOneUpToTheFullCount) {
    constexpr std::int64_t kNow = 100000;
    // cd is the moment the next count comes back, and 0 means no clock. With cd two periods and
    // 300 seconds ago, counts return at cd and one and two periods later, so 3 becomes 6. The next
    // is due three periods after cd, which is one period less 300 seconds from now.
    const struct {
        const char* name;
        std::optional<int> count;
        std::int64_t cd;
        ExploreCounts settled;
    } cases[] = {
        {"no count yet: full", std::nullopt, 0, {VAR_EXPLORE_COUNT, 0}},
        {"full: no clock", VAR_EXPLORE_COUNT, kNow - 5000, {VAR_EXPLORE_COUNT, 0}},
        {"clock still running", 3, kNow + 1, {3, kNow + 1}},
        {"clock just ran out", 3, kNow, {4, kNow + VAR_EXPLORE_CD}},
        {"two and a half periods past", 3, kNow - 2 * VAR_EXPLORE_CD - 300, {6, kNow + VAR_EXPLORE_CD - 300}},
        {"enough periods past to fill up", 20, kNow - 10 * VAR_EXPLORE_CD, {VAR_EXPLORE_COUNT, 0}},
        {"exactly the missing counts", 22, kNow - VAR_EXPLORE_CD, {VAR_EXPLORE_COUNT, 0}},
        {"below full without a clock: it starts", 5, 0, {5, kNow + VAR_EXPLORE_CD}},
        {"a negative count is none", -2, kNow + 9, {0, kNow + 9}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ch_settleExploreCounts(c.count, c.cd, kNow), c.settled) << c.name;
    }
}

TEST(Explore, SpendingFromAFullCountStartsTheClockAndNeverGoesBelowNone) {
    constexpr std::int64_t kNow = 5000;
    EXPECT_EQ(ch_spendExploreCounts({VAR_EXPLORE_COUNT, 0}, 1, kNow),
              (ExploreCounts{VAR_EXPLORE_COUNT - 1, kNow + VAR_EXPLORE_CD}));
    // Spending the whole count at once still sets the clock just one period ahead.
    EXPECT_EQ(ch_spendExploreCounts({VAR_EXPLORE_COUNT, 0}, VAR_EXPLORE_COUNT, kNow),
              (ExploreCounts{0, kNow + VAR_EXPLORE_CD}));
    EXPECT_EQ(ch_spendExploreCounts({7, kNow + 20}, 7, kNow), (ExploreCounts{0, kNow + 20}))
        << "a running clock keeps its time";
    // Spending 5 of 2 stops at 0 instead of -3, and the running clock is left as it was.
    EXPECT_EQ(ch_spendExploreCounts({2, kNow + 20}, 5, kNow), (ExploreCounts{0, kNow + 20}));
    EXPECT_EQ(ch_spendExploreCounts({0, kNow + 20}, 1, kNow), (ExploreCounts{0, kNow + 20}));
}

TEST(Explore, AnExplorationDrawsTwoAwardsFromOneTableByWeight) {
    // The table's two amounts (gold 370, rock 7), then two rolls of 1 to 10779.
    test::ScriptedRandom random({12, 2, 4000, 4001});
    // Entry 1 weighs 4000, so roll 4000 is its last and 4001 is the first of entry 2.
    EXPECT_EQ(ch_drawExploreAwards(12),
              (LootList{{Enum_LootType::Gold, 0, 370}, {Enum_LootType::Gold, 0, 740}}));
    EXPECT_EQ(random.asked(), (Asked{{1, 12}, {1, 2}, {1, 10779}, {1, 10779}}));

    // The last entry weighs 7 and covers 10773 to 10779, so 10772 belongs to the entry before it.
    test::ScriptedRandom last({1, 1, 10779, 10772});
    EXPECT_EQ(ch_drawExploreAwards(12),
              (LootList{{Enum_LootType::Item, 24008, 1}, {Enum_LootType::Item, 24007, 1}}));

    test::ScriptedRandom none;
    // Without a table the result is an empty list, and no roll is taken.
    EXPECT_EQ(ch_drawExploreAwards(4), LootList{});
    EXPECT_TRUE(none.asked().empty());
}
