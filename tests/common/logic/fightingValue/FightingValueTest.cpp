/*
 * Checks how two records of combat fields are added and subtracted. Each record is filled field by
 * field and combined with another; ordinary fields use plain arithmetic, the two flag fields bit
 * operations.
 */
#include "common/logic/fightingValue/FightingValue.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

FightingValue record(std::initializer_list<std::pair<FvField, double>> fields) {
    FightingValue value;
    for (auto [field, number] : fields) {
        value.set(field, number);
    }
    return value;
}

} // namespace

// The left record decides which fields the result has. growth has no speed or flags, so those of
// full are dropped; full has no def, so the 17 of growth does not appear. A null right side
// changes nothing.
TEST(FightingValue, AddingKeepsTheShapeOfTheLeftRecord) {
    FightingValue growth = record({{FvField::atk, 20}, {FvField::def, 17}, {FvField::hp, 180}});
    FightingValue full =
        record({{FvField::atk, 5}, {FvField::hp, 100}, {FvField::speed, 2000}, {FvField::flags, 4}});
    EXPECT_EQ(fightingValue_add(growth, full),
              record({{FvField::atk, 25}, {FvField::def, 17}, {FvField::hp, 280}}));
    EXPECT_EQ(fightingValue_add(full, growth),
              record({{FvField::atk, 25}, {FvField::hp, 280}, {FvField::speed, 2000}, {FvField::flags, 4}}));
    EXPECT_EQ(fightingValue_add(growth, nullptr), growth);
    EXPECT_EQ(fightingValue_sub(full, growth),
              record({{FvField::atk, -15}, {FvField::hp, -80}, {FvField::speed, 2000}, {FvField::flags, 4}}));
}

TEST(FightingValue, FlagsCombineAsBits) {
    FightingValue stunned = record({{FvField::flags, 2}, {FvField::ImmuneFlags, 2}});
    FightingValue charmed = record({{FvField::flags, 16}, {FvField::ImmuneFlags, 48}});
    FightingValue both = fightingValue_add(stunned, charmed);
    EXPECT_EQ(both.get(FvField::flags), 18);
    EXPECT_EQ(both.get(FvField::ImmuneFlags), 50);
    // 18 is 2 | 16, and clearing 16 leaves 2.
    EXPECT_EQ(fightingValue_sub(both, charmed).get(FvField::flags), 2);
    // Clearing a bit the left record does not hold leaves it unset, never borrows.
    EXPECT_EQ(fightingValue_sub(stunned, charmed).get(FvField::flags), 2);
}

// Converting a double such as -4, NaN or infinity to an unsigned integer is undefined in C++, so
// these values must be caught before the cast.
TEST(FightingValue, FlagWordsThatAreNoBitsReadAsZero) {
    EXPECT_EQ(flagBits(36), 36u);
    EXPECT_EQ(flagBits(-4), 0u);
    EXPECT_EQ(flagBits(std::numeric_limits<double>::quiet_NaN()), 0u);
    EXPECT_EQ(flagBits(std::numeric_limits<double>::infinity()), 0u);
}
