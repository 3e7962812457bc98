#include "CH/ch_activity/Explore.h"

#include "CH/ch_common/RuleTestServices.h"

#include <gtest/gtest.h>
#include <numeric>

using Asked = std::vector<std::pair<int, int>>;

TEST(Explore, DrawsGoldThenRockAmountsAndBuildsTheTable) {
    test::ScriptedRandom random({12, 2});
    const std::optional<std::vector<WeightedLoot>> table = ch_getExploreAward(12);
    ASSERT_TRUE(table);
    EXPECT_EQ(random.asked(), (Asked{{1, 12}, {1, 2}})); // gold 260 to 370, rock 6 to 7
    ASSERT_EQ(table->size(), 33u);
    EXPECT_EQ(std::accumulate(table->begin(), table->end(), 0,
                              [](int sum, const WeightedLoot& entry) { return sum + entry.weight; }),
              10779);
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
    EXPECT_EQ(random.asked(), (Asked{{1, 5}, {1, 1}}));
}
