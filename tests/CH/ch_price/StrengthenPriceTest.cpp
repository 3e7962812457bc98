/*
 * Checks a strengthening price built as the level raised to an exponent, times a factor that
 * depends on the slot.
 */
#include "CH/ch_price/StrengthenPrice.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

double priceOf(int quality, int slot, int level) {
    EquipmentRow equipment;
    equipment.quality = quality;
    equipment.slot = slot;
    return ch_strengthenEquipPrice(equipment, level);
}

} // namespace

TEST(StrengthenPrice, CurveByQualitySlotAndLevel) {
    // Level 1 raised to a power is 1, so the first row shows the slot factor 1.2 alone. Levels 30
    // and 31 straddle a step: dividing by 75 would give about 933 at level 31, not 982.
    const struct {
        int quality;
        int slot;
        int level;
        double gold;
    } cases[] = {
        {3, 1, 1, 1.2},
        {3, 1, 10, 110.28452560359113},
        {3, 5, 30, 869.9039380411632},
        {3, 5, 31, 982.2315303163786},
        {20, 3, 100, 161457.91943842778},
        {20, 3, 101, 165662.00021719866}, // the exponent stops growing after level 100
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(priceOf(c.quality, c.slot, c.level), c.gold)
            << "quality " << c.quality << " slot " << c.slot << " level " << c.level;
    }
}

TEST(StrengthenPrice, BandEdgesOfQualityAndSlot) {
    // A double, because 10 / 75 in integers would be 0 and drop the level's part of the exponent.
    const double level10 = 10; // 10 ^ (E + 10 / 75 / 10)
    EXPECT_DOUBLE_EQ(priceOf(4, 6, 10), std::pow(level10, 1.95 + level10 / 75 / 10));
    EXPECT_DOUBLE_EQ(priceOf(5, 6, 10), std::pow(level10, 2.11 + level10 / 75 / 10));
    EXPECT_DOUBLE_EQ(priceOf(16, 6, 10), std::pow(level10, 2.17 + level10 / 75 / 10));
    EXPECT_DOUBLE_EQ(priceOf(23, 6, 10), std::pow(level10, 2.25 + level10 / 75 / 10));
    const double base = priceOf(3, 0, 10);
    EXPECT_DOUBLE_EQ(priceOf(3, 2, 10), base * 0.8);
    EXPECT_DOUBLE_EQ(priceOf(3, 4, 10), base * 0.9);
    EXPECT_EQ(priceOf(3, 1, 0), 0);
    // Without a guard, std::pow would return NaN for a negative base with a fractional exponent.
    EXPECT_EQ(priceOf(3, 1, -4), 0);
}
