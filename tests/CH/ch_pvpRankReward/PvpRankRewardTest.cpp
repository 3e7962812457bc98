/*
 * Checks what an arena rank earns, as prestige, as items and as the two combined, and what a
 * single duel pays. Ranks are chosen on both sides of the bracket edges, where a wrong comparison
 * would show. The reward page is built from the same item brackets, and its rows feed the last
 * test, which looks up their loot in the shipped data.
 */
#include "CH/ch_pvpRankReward/PvpRankReward.h"

#include "CH/ch_common/ShippedRows.h"
#include "CH/ch_pvpRankReward/PvpResultReward.h"

#include <gtest/gtest.h>

namespace {

LootList items(int first, int second, int count) {
    return {{Enum_LootType::Item, first, count}, {Enum_LootType::Item, second, count}};
}

} // namespace

TEST(PvpRankReward, PrestigeByRank) {
    // The drop per place shrinks from bracket to bracket. Ranks 11 to 20 lose 20 a place, so rank
    // 20 gets 2050 - 9 * 20 = 1870. From 501 on, one point goes per ten places, so 510 still gets
    // 700 and 511 gets 699, down to a floor of 300 at rank 4501.
    const struct {
        int rank;
        int prestige;
    } cases[] = {{1, 2500},  {2, 2400},  {3, 2350},  {4, 2300},   {10, 2060},  {11, 2050},  {20, 1870},
                 {21, 1850}, {50, 1560}, {51, 1550}, {100, 1305}, {101, 1300}, {200, 1003}, {201, 1000},
                 {500, 701}, {501, 700}, {502, 700}, {510, 700},  {511, 699},  {4501, 300}, {10000, 300}};
    for (const auto& c : cases) {
        EXPECT_EQ(ch_getPvPRankPesitge(c.rank), c.prestige) << "rank " << c.rank;
        EXPECT_EQ(ch_PvpBaseAward(c.rank), (PvpBaseAward{0, c.prestige})) << "rank " << c.rank;
    }
    // Not a place in the arena: no prestige at all.
    EXPECT_EQ(ch_getPvPRankPesitge(0), 0);
    EXPECT_EQ(ch_getPvPRankPesitge(-7), 0);
}

TEST(PvpRankReward, ItemBracketsAndFullReward) {
    EXPECT_EQ(ch_getPvPExtraAward(1), items(5303, 5313, 5));
    EXPECT_EQ(ch_getPvPExtraAward(10), items(5303, 5313, 1));
    EXPECT_EQ(ch_getPvPExtraAward(11), items(5302, 5312, 3));
    EXPECT_EQ(ch_getPvPExtraAward(100), items(5302, 5312, 1));
    EXPECT_EQ(ch_getPvPExtraAward(500), items(5301, 5311, 2));
    // The last bracket has no lower end, so a very low place still earns one of both items.
    EXPECT_EQ(ch_getPvPExtraAward(99999), items(5301, 5311, 1));
    EXPECT_TRUE(ch_getPvPExtraAward(0).empty());

    LootList first = items(5303, 5313, 5);
    // Prestige comes after the items, and the comparison depends on that order.
    first.push_back({Enum_LootType::Prestige, 0, 2500});
    EXPECT_EQ(ch_getPvPRankReward(1), first);
    EXPECT_TRUE(ch_getPvPRankReward(0).empty());
    EXPECT_TRUE(ch_getPvPRankReward(-1).empty());
}

TEST(PvpRankReward, RewardPageRowsInBracketOrder) {
    const std::vector<PvpRewardRow> rows = ch_PvpExtraAward();
    // Stops the test on a wrong size, since the rows are read by index below.
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0], (PvpRewardRow{"res/UI/doufa/img_diyiming.png", items(5303, 5313, 5)}));
    EXPECT_EQ(rows[3], (PvpRewardRow{"res/UI/doufa/img_4_10.png", items(5303, 5313, 1)}));
    EXPECT_EQ(rows[6], (PvpRewardRow{"res/UI/doufa/img_51_100.png", items(5302, 5312, 1)}));
    EXPECT_EQ(rows[9], (PvpRewardRow{"res/UI/doufa/img_500.png", items(5301, 5311, 1)}));
}

TEST(PvpResultReward, ByDuelResult) {
    EXPECT_EQ(ch_getPvpResultReward(Enum_Result::Lost), (PvpResultReward{10, 1000}));
    // A duel without a result pays the same as a lost one.
    EXPECT_EQ(ch_getPvpResultReward(std::nullopt), (PvpResultReward{10, 1000}));
    EXPECT_EQ(ch_getPvpResultReward(Enum_Result::Win), (PvpResultReward{25, 2000}));
    EXPECT_EQ(ch_getPvpResultReward(Enum_Result::Timeout), (PvpResultReward{10, 2000}));
}

TEST(PvpRankReward, EveryBracketItemHasItsRowInTheShippedData) {
    for (const PvpRewardRow& row : ch_PvpExtraAward()) {
        // Comparing with an empty list makes a failure print the entries that were returned.
        EXPECT_EQ(test::lootWithoutRows(row.items, row.banner), std::vector<std::string>{});
    }
}
