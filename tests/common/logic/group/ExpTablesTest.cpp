/*
 * Checks the experience tables at the ends of their range: hero rows 1 to 5 and levels 1 to 99
 * have values, their neighbours give nullopt.
 */
#include "common/logic/group/ExpTables.h"

#include <gtest/gtest.h>

TEST(ExpTables, LevelsOneTo99HaveEntriesAndTheCapHasNone) {
    EXPECT_EQ(heroLevelExp(1, 1), 76);
    EXPECT_EQ(heroLevelExp(5, 20), 14640);
    EXPECT_EQ(heroLevelExp(3, 99), 2432462);
    EXPECT_EQ(heroLevelExp(3, 100), std::nullopt);
    EXPECT_EQ(heroLevelExp(0, 1), std::nullopt);
    EXPECT_EQ(heroLevelExp(6, 1), std::nullopt);
    EXPECT_EQ(playerLevelExp(1), 20);
    EXPECT_EQ(playerLevelExp(41), 179942);
    EXPECT_EQ(playerLevelExp(99), 7475892);
    EXPECT_EQ(playerLevelExp(0), std::nullopt);
    EXPECT_EQ(playerLevelExp(100), std::nullopt);
    // The rows are equal, so the first argument only decides whether there is an entry.
    for (const ExpRow& row : g_heroExpTable) {
        EXPECT_EQ(row, g_heroExpTable[0]);
    }
}
