/*
 * Checks the gift offered at each VIP level and the tiers of the recharge activity. Loot lists are
 * compared whole, so the order of the entries counts as well as their amounts. The last test runs
 * the same gifts and tiers through a lookup in the shipped data, which catches an id that is
 * pinned here but has no row there.
 */
#include "CH/ch_common/ShippedRows.h"
#include "CH/ch_recharge/FirstRechargeAward.h"
#include "CH/ch_recharge/RechargeActivity.h"

#include <gtest/gtest.h>

TEST(FirstRechargeAward, GiftByVipLevel) {
    // VIP 0 has a gift and banner of its own. From VIP 1 on, the banner names a level above the
    // player's own until the top is reached, so VIP 1 shows the v3 picture.
    EXPECT_EQ(ch_firstRechargeAward(0), (VipGift{{{Enum_LootType::Item, 5313, 2},
                                                  {Enum_LootType::Item, 5303, 2},
                                                  {Enum_LootType::Equipment, 1009, 1},
                                                  {Enum_LootType::Hero, 30600, 1}},
                                                 "res/UI/chongzhi/img_wenzi_sanbei.png"}));
    EXPECT_EQ(ch_firstRechargeAward(1), (VipGift{{{Enum_LootType::Item, 5313, 1},
                                                  {Enum_LootType::Item, 5303, 1},
                                                  {Enum_LootType::Gold, 0, 50000},
                                                  {Enum_LootType::Hero, 20200, 1}},
                                                 "res/UI/chongzhi/img_v3libao.png"}));
    EXPECT_EQ(ch_firstRechargeAward(7).gift, (LootList{{Enum_LootType::Item, 5313, 10},
                                                       {Enum_LootType::Item, 5303, 10},
                                                       {Enum_LootType::Gold, 0, 250000},
                                                       {Enum_LootType::Hero, 30300, 1}}));
    // Levels 8 and 10 share one gift although their banners differ, v9 against v10.
    EXPECT_EQ(ch_firstRechargeAward(8).gift, ch_firstRechargeAward(10).gift);

    // Some levels share a banner: 1 and 2 show v3, 3 and 4 show v5, 5 and 6 show v7. A level above
    // 10 keeps the v10 banner, and -1 falls in with levels 1 and 2, not with 0.
    const struct {
        int vip;
        const char* banner;
    } banners[] = {{-1, "res/UI/chongzhi/img_v3libao.png"}, {2, "res/UI/chongzhi/img_v3libao.png"},
                   {3, "res/UI/chongzhi/img_v5libao.png"},  {4, "res/UI/chongzhi/img_v5libao.png"},
                   {5, "res/UI/chongzhi/img_v7libao.png"},  {6, "res/UI/chongzhi/img_v7libao.png"},
                   {7, "res/UI/chongzhi/img_v8libao.png"},  {8, "res/UI/chongzhi/img_v9libao.png"},
                   {9, "res/UI/chongzhi/img_v10libao.png"}, {10, "res/UI/chongzhi/img_v10libao.png"},
                   {12, "res/UI/chongzhi/img_v10libao.png"}};
    for (const auto& b : banners) {
        EXPECT_EQ(ch_firstRechargeAward(b.vip).banner, b.banner) << "VIP " << b.vip;
    }
}

TEST(RechargeActivity, WindowAndTiers) {
    EXPECT_EQ(ch_getRechargeActivityTime(10002),
              (EventWindow{{2015, 4, 9, 8, 0, 0}, {2015, 4, 15, 23, 59, 59}}));
    // The window does not change between the arguments 0 and 10002.
    EXPECT_EQ(ch_getRechargeActivityTime(0), ch_getRechargeActivityTime(10002));

    const std::vector<RechargeTier> tiers = ch_getRechargeActivityInfo(0);
    // The loop below reads accumulate[i] for each tier, so a longer list must stop the test here.
    ASSERT_EQ(tiers.size(), 7u);
    const int accumulate[] = {500, 2500, 5000, 10000, 20000, 35000, 50000};
    for (std::size_t i = 0; i < tiers.size(); ++i) {
        // Tier ids start at 1 while the index starts at 0. The cast keeps the comparison between
        // two ints.
        EXPECT_EQ(tiers[i].id, static_cast<int>(i) + 1);
        EXPECT_EQ(tiers[i].accumulate, accumulate[i]);
    }
    EXPECT_EQ(tiers[0].award, (LootList{{Enum_LootType::Gem, 0, 500}, {Enum_LootType::Item, 5002, 50}}));
    EXPECT_EQ(tiers[3].award, (LootList{{Enum_LootType::Equipment, 3010, 1},
                                        {Enum_LootType::Gold, 0, 100000},
                                        {Enum_LootType::Item, 5002, 200}}));
    EXPECT_EQ(tiers[6].award, (LootList{{Enum_LootType::Hero, 40300, 1}, {Enum_LootType::Gold, 0, 1000000}}));

    // The first argument is a tier id, not an index, so 5 finds tiers[4] with its threshold of
    // 20000.
    EXPECT_EQ(ch_getRechargeActivityAward(5, 1), tiers[4]);
    EXPECT_EQ(ch_getRechargeActivityAward(5, 1)->accumulate, 20000);
    // Ids just outside 1 to 7 give an empty optional, not the nearest tier.
    EXPECT_EQ(ch_getRechargeActivityAward(8, 1), std::nullopt);
    EXPECT_EQ(ch_getRechargeActivityAward(0, 1), std::nullopt);
}

TEST(RechargeRewards, EveryGiftAndTierHasItsRowsInTheShippedData) {
    for (int vip = 0; vip <= 10; ++vip) {
        // The label carries the VIP level, so the lookup can tell which gift an entry belongs to.
        EXPECT_EQ(test::lootWithoutRows(ch_firstRechargeAward(vip).gift, "VIP gift " + std::to_string(vip)),
                  std::vector<std::string>{});
    }
    for (const RechargeTier& tier : ch_getRechargeActivityInfo(0)) {
        EXPECT_EQ(test::lootWithoutRows(tier.award, "recharge tier " + std::to_string(tier.id)),
                  std::vector<std::string>{});
    }
}
