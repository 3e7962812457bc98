/*
 * Checks the number of open lineup positions on both sides of each step: level 6 still gives 4,
 * level 7 gives 5.
 */
#include "CH/ch_common/LineupSlots.h"

#include <gtest/gtest.h>

TEST(LineupSlots, OpenPositionsByPlayerLevel) {
    const struct {
        int level;
        int slots;
    } cases[] = {{0, 3}, {1, 3}, {2, 4}, {6, 4}, {7, 5}, {11, 5}, {12, 6}, {100, 6}};
    for (const auto& c : cases) {
        EXPECT_EQ(calcOpennedPosNum(c.level), c.slots) << "level " << c.level;
    }
}
