/*
 * Checks the collection reward tiers, which are looked up by a number from 1 to 25, and that their
 * prizes exist in the shipped data.
 */
#include "CH/ch_collectionReward/CollectionReward.h"

#include "CH/ch_common/ShippedRows.h"

#include <gtest/gtest.h>

TEST(CollectionReward, TiersOneToTwentyFive) {
    EXPECT_EQ(ch_getNextCollectionReward(1),
              (RewardTier{5, {{Enum_LootType::Gem, 0, 10}, {Enum_LootType::Item, 120200, 4}}}));
    EXPECT_EQ(ch_getNextCollectionReward(10),
              (RewardTier{50, {{Enum_LootType::Gem, 0, 40}, {Enum_LootType::Item, 120300, 2}}}));
    EXPECT_EQ(ch_getNextCollectionReward(19),
              (RewardTier{95, {{Enum_LootType::Gem, 0, 50}, {Enum_LootType::Item, 22012, 3}}}));
    EXPECT_EQ(ch_getNextCollectionReward(25),
              (RewardTier{130, {{Enum_LootType::Gem, 0, 50}, {Enum_LootType::Item, 21012, 3}}}));
    // Starting from 0 also requires the first threshold to be positive. The step is not constant:
    // tier 19 is at 95, yet tier 25 is at 130, not 125.
    int previous = 0;
    for (int i = 1; i <= 25; ++i) {
        const auto tier = ch_getNextCollectionReward(i);
        ASSERT_TRUE(tier) << i;
        EXPECT_GT(tier->threshold, previous) << "tiers ascend strictly, tier " << i;
        previous = tier->threshold;
    }
    EXPECT_EQ(ch_getNextCollectionReward(0), std::nullopt);
    EXPECT_EQ(ch_getNextCollectionReward(26), std::nullopt); // every tier claimed
}

TEST(CollectionReward, EveryPrizeHasItsRowInTheShippedData) {
    for (int i = 1; i <= 25; ++i) {
        // The helper's result must be empty; on failure the comparison prints its strings. The
        // second argument names the tier being checked.
        EXPECT_EQ(test::lootWithoutRows(ch_getNextCollectionReward(i)->prize,
                                        "collection tier " + std::to_string(i)),
                  std::vector<std::string>{});
    }
}
