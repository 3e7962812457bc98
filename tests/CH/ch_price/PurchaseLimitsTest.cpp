/*
 * Pins purchase prices and daily counts to literal values, so that a changed rule fails on the
 * exact input that moved. The cost functions take a zero-based purchase index, while the daily
 * counts take a VIP level.
 */
#include "CH/ch_price/PurchaseLimits.h"

#include <gtest/gtest.h>

TEST(PurchaseLimits, StaminaAndVigourPriceTables) {
    const int stamina[] = {15, 15, 30, 30, 45, 60, 80, 100, 125, 150, 175, 200, 250};
    const int vigour[] = {15, 15, 30, 45, 60, 60, 60, 60, 60, 60, 60, 60, 60};
    for (int n = 0; n < 13; ++n) {
        EXPECT_EQ(ch_getBuyStaminaCost(n), stamina[n]) << "purchase " << n + 1;
        EXPECT_EQ(ch_getBuyVigourCost(n), vigour[n]) << "purchase " << n + 1;
    }
    // An index outside the table gets the last price on either side, so -1 costs 250 for stamina
    // and not the 15 of a first purchase.
    for (int n : {13, 99, -1, -100}) {
        EXPECT_EQ(ch_getBuyStaminaCost(n), 250) << n;
        EXPECT_EQ(ch_getBuyVigourCost(n), 60) << n;
    }
}

TEST(PurchaseLimits, DailyCountsByVip) {
    EXPECT_EQ(ch_getBuyStaminaMaxCount(0), 2);
    EXPECT_EQ(ch_getBuyStaminaMaxCount(10), 22);
    EXPECT_EQ(ch_getBuyVigourMaxCount(0), 5);
    EXPECT_EQ(ch_getBuyVigourMaxCount(10), 5);
    EXPECT_EQ(ch_getPvpMaxCount(0), 2);
    EXPECT_EQ(ch_getPvpMaxCount(10), 22);
    EXPECT_EQ(ch_getBuyCheckpointCount(0), 0); // no reset can be bought at VIP 0
    EXPECT_EQ(ch_getBuyCheckpointCount(10), 10);
    EXPECT_EQ(getEquipIntensifyVip(), 0);
}

TEST(PurchaseLimits, DuelAndResetPricesGrowByPurchase) {
    EXPECT_EQ(ch_getBuyPvpCost(0), 5);
    EXPECT_EQ(ch_getBuyPvpCost(1), 10);
    EXPECT_EQ(ch_getBuyPvpCost(2), 15);
    // Both rows fit 15 * (n + 1), which makes index 3 cost 60.
    EXPECT_EQ(ch_getBuyCheckpointCost(0), 15);
    EXPECT_EQ(ch_getBuyCheckpointCost(3), 60);
}
