/*
 * Checks the seven formation arrays: the bonus and text of one array, the price of a level, and
 * the record made from a list of array and level pairs. A bonus is the array's fixed step times
 * its level.
 */
#include "common/logic/rules/Matrix.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

TEST(Matrix, BonusPerLevelAndDescriptionOfEachArray) {
    const struct {
        int id;
        double perLevel;
        const char* description;
    } arrays[] = {
        {1, 100, "增加全体上阵伙伴的生命"}, {2, 20, "增加全体上阵伙伴的攻击"},
        {3, 18, "增加全体上阵伙伴的防御"},  {4, 20, "增加全体上阵伙伴的命中"},
        {5, 40, "增加全体上阵伙伴的破击"},  {6, 20, "增加全体上阵伙伴的闪避"},
        {7, 40, "增加全体上阵伙伴的格挡"},
    };
    for (const auto& a : arrays) {
        EXPECT_EQ(ch_getMatrixInfo(a.id, 3), (MatrixInfo{a.perLevel * 3, a.description})) << "array " << a.id;
    }
    EXPECT_EQ(ch_getMatrixInfo(2, 0), (MatrixInfo{0, "增加全体上阵伙伴的攻击"}));
    EXPECT_EQ(ch_getMatrixInfo(0, 5), std::nullopt);
    EXPECT_EQ(ch_getMatrixInfo(8, 5), std::nullopt);
}

TEST(Matrix, LevelPrice) {
    // The three prices fit 100 + 10 × level × level: 110 for 1, 1100 for 10, 100 for 0.
    EXPECT_EQ(ch_getMatrixCost(1), 110);
    EXPECT_EQ(ch_getMatrixCost(10), 1100);
    EXPECT_EQ(ch_getMatrixCost(0), 100);
}

TEST(Matrix, ServerBonusSetsOnlyTheListedArraysFields) {
    FightingValue bonus = ch_getMatrixServer({{1, 3}, {5, 2}, {7, 0}});
    FightingValue expected;
    expected.set(FvField::hp, 300);
    expected.set(FvField::anti_withstand, 80);
    expected.set(FvField::withstand, 0);
    EXPECT_EQ(bonus, expected);
    EXPECT_TRUE(ch_getMatrixServer({}).empty());
}

TEST(Matrix, ServerBonusSkipsUnknownArrays) {
    test::LogCapture log;
    // Ids 0 and 8 lie just outside the range and add no field; array 2 after them still counts,
    // with 4 × 20 = 80.
    FightingValue bonus = ch_getMatrixServer({{0, 4}, {8, 1}, {2, 4}});
    FightingValue expected;
    expected.set(FvField::atk, 80);
    EXPECT_EQ(bonus, expected);
    EXPECT_TRUE(log.contains("formation array 8 is unknown"));
}
