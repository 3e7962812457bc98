/*
 * Pins the gem price of a tower sweep and a reset count that is 2 at VIP 0 and at VIP 10.
 */
#include "CH/ch_price/TowerPrice.h"

#include <gtest/gtest.h>

TEST(TowerPrice, SweepPriceRoundsUpAThirdOfTheFloors) {
    // The rows fit 0.33 gems a floor, rounded up: 100 floors cost 33, where an exact third would
    // give 34.
    const struct {
        int floors;
        int gems;
    } cases[] = {{0, 0}, {1, 1}, {3, 1}, {4, 2}, {10, 4}, {100, 33}};
    for (const auto& c : cases) {
        EXPECT_EQ(ch_sweepFloorCostGem(c.floors), c.gems) << c.floors << " floors";
    }
    EXPECT_EQ(ch_getResetFloorTimes(0), 2);
    EXPECT_EQ(ch_getResetFloorTimes(10), 2);
}
