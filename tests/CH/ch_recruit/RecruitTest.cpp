/*
 * Checks how a recruit draw turns random numbers into a hero. An ordinary draw takes two numbers:
 * a roll that picks a pool by bands, then a one-based position in that pool. ScriptedRandom
 * supplies both and keeps the ranges that were asked for, so the tests see the odds as well as the
 * outcome. The pool sizes pinned first are the upper ends of the second range.
 */
#include "CH/ch_recruit/Recruit.h"

#include "CH/ch_common/RuleTestServices.h"
#include "CH/ch_recruit/RecruitPools.h"

#include <algorithm>
#include <gtest/gtest.h>

using Asked = std::vector<std::pair<int, int>>;

TEST(RecruitPools, SizesAndAnchors) {
    EXPECT_EQ(kTopPool.size(), 4u);
    EXPECT_EQ(kHighPool.size(), 16u);
    EXPECT_EQ(kCommonPool.size(), 31u);
    EXPECT_EQ(kBasicPool.size(), 30u);
    ASSERT_EQ(kAdvancedPool.size(), 32u);
    EXPECT_EQ(kAdvancedPool[16], 32800);
    EXPECT_EQ(kAdvancedPool[31], 32800);
    // The hero is listed twice on purpose of the odds: positions 17 and 32 both give 32800, which
    // makes 2 chances in 32.
    EXPECT_EQ(std::count(kAdvancedPool.begin(), kAdvancedPool.end(), 32800), 2);
    EXPECT_EQ(kHighPool.front(), 21000);
    EXPECT_EQ(kHighPool.back(), 40400);
    EXPECT_EQ(kCommonPool.back(), 41800);
    EXPECT_EQ(kBasicPool.back(), 41600);
    for (int hero : kFixedFour) {
        EXPECT_NE(std::find(kCommonPool.begin(), kCommonPool.end(), hero), kCommonPool.end()) << hero;
    }
}

TEST(Recruit, ItemDrawBandsByRollOf10000) {
    // Rolls 1 to 50 pick from the 32 entries, 51 to 1500 from the 31 and 1501 to 10000 from the
    // 30. That is 0.5, 14.5 and 85 percent.
    const struct {
        int roll;
        int entry;
        int hero;
        int poolSize;
    } cases[] = {{1, 1, 20700, 32},     {50, 17, 32800, 32},  {51, 1, 22000, 31},
                 {1500, 31, 41800, 31}, {1501, 1, 23200, 30}, {10000, 30, 41600, 30}};
    for (const auto& c : cases) {
        test::ScriptedRandom random({c.roll, c.entry});
        EXPECT_EQ(ch_getRecruitByItem(), c.hero) << "roll " << c.roll;
        EXPECT_EQ(random.asked(), (Asked{{1, 10000}, {1, c.poolSize}})) << "roll " << c.roll;
    }
}

TEST(Recruit, GemDrawBandsWithAndWithoutTheCommonPool) {
    // The bands are 1120, 368, 48 and 8525 wide, 10061 in total. Without the common pool its 8525
    // go to the first band, which then ends at 1120 + 8525 = 9645, while the other two keep their
    // widths.
    const struct {
        bool noCommon;
        int roll;
        int hero; // the first entry of the chosen pool
    } cases[] = {
        {false, 1, 20700},    {false, 1120, 20700}, {false, 1121, 21000}, {false, 1488, 21000},
        {false, 1489, 30100}, {false, 1536, 30100}, {false, 1537, 22000}, {false, 10061, 22000},
        {true, 1, 20700},     {true, 9645, 20700},  {true, 9646, 21000},  {true, 10013, 21000},
        {true, 10014, 30100}, {true, 10061, 30100},
    };
    for (const auto& c : cases) {
        test::ScriptedRandom random({c.roll, 1});
        EXPECT_EQ(ch_getRecruitByGem(c.noCommon), c.hero) << "noCommon " << c.noCommon << " roll " << c.roll;
        // Looks at the roll alone, because the second range varies with the size of the chosen
        // pool.
        EXPECT_EQ(random.asked().front(), (std::pair{1, 10061}));
    }
}

TEST(Recruit, SureGemDrawPicksOneOfTheFixedFourWhateverTheOtherFlag) {
    for (bool noCommon : {false, true}) {
        test::ScriptedRandom random({1, 4});
        EXPECT_EQ(ch_getRecruitByGem(noCommon, true), 11800);
        EXPECT_EQ(ch_getRecruitByGem(noCommon, true), 11500);
        // One draw per call: the sure pick skips the band roll altogether.
        EXPECT_EQ(random.asked(), (Asked{{1, 4}, {1, 4}}));
    }
}

TEST(Recruit, ShowListIsTheFifteenPartnersInOrder) {
    const std::vector<int> expected = {30100, 30800, 10400, 20500, 23100, 20600, 30400, 21000,
                                       41800, 20900, 10100, 21700, 30200, 10600, 20800};
    std::vector<int> shown = ch_getRecruitRandomHeros();
    EXPECT_EQ(shown, expected);
    // Emptying the caller's list must leave the next call's result intact.
    shown.clear();
    EXPECT_EQ(ch_getRecruitRandomHeros(), expected);
}
