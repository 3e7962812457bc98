/*
 * Checks the fighting value computed from a hero's attributes and a factor index from 1 to 4,
 * including the rounding up and the refusal of other indexes.
 */
#include "CH/ch_common/HeroFighting.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(HeroFighting, WeighsTheAttributesByTheFactorIndex) {
    FightingValue a;
    a.set(FvField::atk, 100);
    a.set(FvField::def, 50);
    a.set(FvField::hp, 1000);
    a.set(FvField::hit, 10);
    a.set(FvField::dodge, 20);
    a.set(FvField::critical, 30);
    a.set(FvField::criticalTimes, 50);
    a.set(FvField::withstand, 40);
    a.set(FvField::anti_withstand, 60);
    a.set(FvField::anti_critiTimes, 25);
    // (100 + 50 + 200) * M + 10 + 20 + 30 + 10 + 20 + 30 + 5 = 350 M + 125
    EXPECT_EQ(ch_getHeroFighting(a, 1), std::ceil(350 * 0.973 + 125)); // 465.55 -> 466
    // The factor here is 1: 350 + 125 = 475, with nothing to round.
    EXPECT_EQ(ch_getHeroFighting(a, 2), 475);
    EXPECT_EQ(ch_getHeroFighting(a, 3), std::ceil(350 * 1.018 + 125)); // 481.3 -> 482
    EXPECT_EQ(ch_getHeroFighting(a, 4), std::ceil(350 * 1.079 + 125)); // 502.65 -> 503
    // Repeats index 1 as a plain number, so the rounding is also pinned without std::ceil.
    EXPECT_EQ(ch_getHeroFighting(a, 1), 466);
    EXPECT_EQ(ch_getHeroFighting(a, 0), std::nullopt);
    EXPECT_EQ(ch_getHeroFighting(a, 5), std::nullopt);
    EXPECT_EQ(ch_getHeroFighting(FightingValue{}, 2), 0); // absent fields count as 0
}
