/*
 * Checks the level table and the wash and raise prices, which are looked up by quality. The level
 * table also serves a quality above 6, while both price lookups give nothing outside 1 to 6.
 */
#include "CH/ch_common/DeityLead.h"

#include <gtest/gtest.h>

// Qualities 1 and 2 share a row, as do 6 and 7, while 3, 4 and 5 have their own. Zero and negative
// qualities give no row.
TEST(DeityLead, LevelTableRowsByTargetQuality) {
    const DeityLeadRow row1{24, 120, 21, 240, 48, 43};
    const DeityLeadRow row3{120, 600, 108, 857, 171, 154};
    const DeityLeadRow row6{1800, 9000, 1620, 11250, 2250, 2025};
    EXPECT_EQ(ch_getDeityLeadInfo(1, 1), row1);
    EXPECT_EQ(ch_getDeityLeadInfo(2, 99), row1);
    EXPECT_EQ(ch_getDeityLeadInfo(3, 0), row3);
    EXPECT_EQ(ch_getDeityLeadInfo(4, 0), (DeityLeadRow{720, 3600, 648, 4500, 900, 810}));
    EXPECT_EQ(ch_getDeityLeadInfo(5, 0), (DeityLeadRow{1320, 6600, 1188, 8250, 1650, 1485}));
    EXPECT_EQ(ch_getDeityLeadInfo(6, 0), row6);
    EXPECT_EQ(ch_getDeityLeadInfo(7, 30), row6);
    EXPECT_EQ(ch_getDeityLeadInfo(0, 30), std::nullopt);
    EXPECT_EQ(ch_getDeityLeadInfo(-3, 30), std::nullopt);
}

TEST(DeityLead, WashAndRaisePrices) {
    const struct {
        int quality;
        LootList normal;
        LootList advanced;
    } cases[] = {
        {1,
         {{Enum_LootType::Gold, 0, 100}, {Enum_LootType::Item, 5002, 3}},
         {{Enum_LootType::Gem, 0, 10}, {Enum_LootType::Item, 5002, 2}}},
        {3,
         {{Enum_LootType::Gold, 0, 100}, {Enum_LootType::Item, 5002, 5}},
         {{Enum_LootType::Gem, 0, 30}, {Enum_LootType::Item, 5002, 3}}},
        {6,
         {{Enum_LootType::Gold, 0, 100}, {Enum_LootType::Item, 5002, 6}},
         {{Enum_LootType::Gem, 0, 40}, {Enum_LootType::Item, 5002, 3}}},
    };
    // Leaving out the second argument selects the normal price. The advanced one takes gems
    // instead of gold and fewer of item 5002, for example 3 instead of 5 at quality 3.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quality);
        EXPECT_EQ(ch_getWashCost(c.quality), c.normal);
        EXPECT_EQ(ch_getWashCost(c.quality, true), c.advanced);
    }
    EXPECT_EQ(ch_getWashCost(0), std::nullopt);
    EXPECT_EQ(ch_getWashCost(7, true), std::nullopt);

    // Indexed by quality - 1: quality 4 reads raiseStones[3] = 250. Qualities 1 and 2 cost the
    // same.
    const int raiseStones[] = {25, 25, 125, 250, 500, 1000};
    for (int quality = 1; quality <= 6; ++quality) {
        EXPECT_EQ(ch_getUpdateLeadCost(quality),
                  (LootTriple{Enum_LootType::Item, 5002, raiseStones[quality - 1]}));
    }
    EXPECT_EQ(ch_getUpdateLeadCost(0), std::nullopt);
    EXPECT_EQ(ch_getUpdateLeadCost(7), std::nullopt);
}
