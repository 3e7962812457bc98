/*
 * Checks two rules that follow a treasure's quality: the pair of attribute thresholds, which is
 * zero above 22, and the experience per level.
 */
#include "common/logic/rules/TreasureLevel.h"

#include <gtest/gtest.h>

TEST(TreasureLevel, AttributeThresholdsByQuality) {
    EXPECT_EQ(ch_treasureAttributeCondition(1), std::make_pair(8, 15));
    EXPECT_EQ(ch_treasureAttributeCondition(22), std::make_pair(8, 15));
    EXPECT_EQ(ch_treasureAttributeCondition(22.5), std::make_pair(0, 0));
    EXPECT_EQ(ch_treasureAttributeCondition(23), std::make_pair(0, 0));
}

TEST(TreasureLevel, ExpPerLevelByQualityBand) {
    // Each result is the base of its quality band times 1 + level / 2: quality 22 at level 2 gives
    // 200 × 2 = 400.
    const struct {
        double quality;
        double level;
        double exp;
    } cases[] = {
        {10, 0, 100}, {10, 3, 250}, {11, 0, 150}, {12, 1, 225}, {16, 0, 150},
        {17, 0, 200}, {22, 2, 400}, {23, 0, 100}, {23, 5, 350}, {1, 99, 5050},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ch_treasureUpdateExp(c.quality, c.level), c.exp)
            << "quality " << c.quality << " level " << c.level;
    }
}
