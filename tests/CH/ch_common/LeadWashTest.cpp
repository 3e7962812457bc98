#include "CH/ch_common/LeadWash.h"

#include "CH/ch_common/RuleTestServices.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

int washAtk(int quality, bool useGem, double accumulated) {
    return ch_getWashResultDataRandom(1, quality, useGem, accumulated, DeityStat::atk).value();
}

} // namespace

TEST(LeadWash, WalksTheOffsetsFromMinusFiveUpAndNeverPicksAZeroWeight) {
    // Quality 1, normal wash, nothing accumulated: the table's own weights, total 10000, and
    // -5 and -4 weigh 0.
    const struct {
        int drawn;
        int offset;
    } cases[] = {{1, -3},   {500, -3}, {501, -2}, {1250, -2}, {1251, -1}, {2251, 0},
                 {3250, 0}, {3251, 1}, {5751, 2}, {7751, 3},  {9001, 4},  {10000, 5}};
    for (const auto& c : cases) {
        test::ScriptedRandom random({c.drawn});
        EXPECT_EQ(washAtk(1, false, 0), c.offset) << "drawn " << c.drawn;
        EXPECT_EQ(random.asked(), (std::vector<std::pair<int, int>>{{1, 10000}}));
    }
}

TEST(LeadWash, EveryWeightRowTotalsTenThousandBeforeTheAdjustment) {
    for (int quality = 1; quality <= 5; ++quality) {
        for (bool useGem : {false, true}) {
            test::ScriptedRandom random({10000});
            EXPECT_EQ(washAtk(quality, useGem, 0), 5);
            EXPECT_EQ(random.asked(), (std::vector<std::pair<int, int>>{{1, 10000}}))
                << "quality " << quality << (useGem ? " advanced" : " normal");
        }
    }
}

TEST(LeadWash, AccumulatedValueRaisesTheLossWeights) {
    {
        // Quality 2, accumulated atk at row 3's requirement 120: -5 and -4 grow by 200, -3 and
        // -2 by 400, -1 by 800.
        test::ScriptedRandom random({200, 201, 450, 451, 12000});
        EXPECT_EQ(washAtk(2, false, 120), -5);
        EXPECT_EQ(washAtk(2, false, 120), -4);
        EXPECT_EQ(washAtk(2, false, 120), -4);
        EXPECT_EQ(washAtk(2, false, 120), -3);
        EXPECT_EQ(washAtk(2, false, 120), 5);
        EXPECT_EQ(random.asked().front(), (std::pair<int, int>{1, 12000}));
    }
    {
        // At the requirement a quality-1 normal wash adds 100, 100, 200, 200 and 400; the
        // stored table stays as it was for the next roll.
        test::ScriptedRandom random({1, 1});
        EXPECT_EQ(washAtk(1, false, 24), -5);
        EXPECT_EQ(washAtk(1, false, 0), -3);
        EXPECT_EQ(random.asked(), (std::vector<std::pair<int, int>>{{1, 11000}, {1, 10000}}));
    }
    {
        // Advanced quality 5 against row 6's hp 9000, hit points in steps of 5.
        test::ScriptedRandom random({10000 + 700 * 2 + 1400 * 2 + 2800});
        EXPECT_EQ(ch_getWashResultDataRandom(5, 5, true, 9000, DeityStat::hp), 25);
    }
}

TEST(LeadWash, RefusesRollsItCannotDrawSoundly) {
    test::ScriptedRandom random;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(ch_getWashResultDataRandom(1, 0, false, 0, DeityStat::atk), std::nullopt);
    EXPECT_EQ(ch_getWashResultDataRandom(1, 6, false, 0, DeityStat::atk), std::nullopt);
    EXPECT_EQ(ch_getWashResultDataRandom(1, 3, false, nan, DeityStat::def), std::nullopt);
    // A loss below zero would push the zero weights of -5 and -4 negative.
    EXPECT_EQ(ch_getWashResultDataRandom(1, 1, false, -1, DeityStat::atk), std::nullopt);
    // Weights beyond what a draw can reach.
    EXPECT_EQ(ch_getWashResultDataRandom(1, 1, false, 1e12, DeityStat::atk), std::nullopt);
    EXPECT_TRUE(random.asked().empty());
    // A small loss at quality 3 keeps every weight positive: -5 weighs 25 - 1.
    test::ScriptedRandom second({24, 25});
    EXPECT_EQ(washAtk(3, false, -1), -5);
    EXPECT_EQ(washAtk(3, false, -1), -4);
}

TEST(LeadWash, AWashRollsAgainUntilSomethingChanges) {
    // 3000 lands on offset 0 of the quality-1 normal table, 1 on -3.
    test::ScriptedRandom random({3000, 3000, 3000, 1, 3000, 10000});
    EXPECT_EQ(ch_getWashResultData(1, false, 0, 0, 0), (WashResult{-15, 0, 5}));
    EXPECT_EQ(random.asked().size(), 6u);

    EXPECT_EQ(ch_getWashResultData(1, false, 0, -1, 0), std::nullopt);
    EXPECT_EQ(ch_getWashResultData(6, false, 0, 0, 0), std::nullopt);
}

TEST(LeadWash, AGeneratorStuckOnZeroIsRefusedInsteadOfLoopingForever) {
    RuleRandomSource previous = setRuleRandomSource([](int, int) { return 3000; });
    EXPECT_EQ(ch_getWashResultData(1, false, 0, 0, 0), std::nullopt);
    setRuleRandomSource(std::move(previous));
}
