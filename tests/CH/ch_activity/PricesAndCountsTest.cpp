/*
 * Pins the prices, yields, limits and roll bands of the activities to written numbers. Many of the
 * rules depend just on a count, a level or a VIP level, and their tables aim at the edges: the
 * last value before a cap, values outside the range, and calls without an argument. Rules with
 * chance run under a scripted source, which supplies the roll and records the range asked for.
 */
#include "CH/ch_activity/Bank.h"
#include "CH/ch_activity/Cornucopia.h"
#include "CH/ch_activity/CrazyDrop.h"
#include "CH/ch_activity/DanMake.h"
#include "CH/ch_activity/ExpelPixiu.h"
#include "CH/ch_activity/GatherSour.h"
#include "CH/ch_activity/Mine.h"
#include "CH/ch_activity/WeaponMake.h"
#include "CH/ch_common/RuleTestServices.h"
#include "common/logic/define/Constants.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <set>

TEST(Bank, UsesADayByVipLevel) {
    // The index is the VIP level, so the array needs 11 values for the loop from 0 to 10.
    const int expected[] = {5, 7, 10, 15, 20, 25, 30, 35, 40, 45, 50};
    for (int vip = 0; vip <= 10; ++vip) {
        EXPECT_EQ(ch_getBankCount(vip), expected[vip]) << "vip " << vip;
    }
    // Outside 0 to 10 the count falls back to 3, which is less than the 5 of VIP 0.
    EXPECT_EQ(ch_getBankCount(-1), 3);
    EXPECT_EQ(ch_getBankCount(11), 3);
}

TEST(Bank, PriceRisesByFiveGemsUpTo200AndStopsAtUse50) {
    // The expected gold fits 35000 + 1000 * gems + 50 * n: for n = 38 that is 35000 + 195000 +
    // 1900 = 231900. Above 49, n no longer adds gold. For n = -1000 the sum would be -10000, and
    // the floor of 10000 applies.
    const struct {
        int n;
        int gems;
        int gold;
    } cases[] = {{0, 5, 40000},     {1, 10, 45050},    {38, 195, 231900}, {39, 200, 236950},
                 {49, 200, 237450}, {60, 200, 237450}, {-1, 5, 39950},    {-1000, 5, 10000}};
    for (const auto& c : cases) {
        const BankExchange exchange = ch_bankCostGemAndGainGold(c.n);
        EXPECT_EQ(exchange.gems, c.gems) << "n " << c.n;
        EXPECT_EQ(exchange.gold, c.gold) << "n " << c.n;
    }
}

TEST(Bank, CriticalRollMultipliesTheGold) {
    // A bonus of 2 widens the band for 5 from 5 rolls to 7 and the band for 2 from 100 rolls to
    // 120, so the latter ends at 127 instead of 105.
    const struct {
        double bonus;
        int roll;
        int multiplier;
    } cases[] = {{0, 1, 5},    {0, 5, 5}, {0, 6, 2}, {0, 105, 2}, {0, 106, 1},
                 {0, 1000, 1}, {2, 7, 5}, {2, 8, 2}, {2, 127, 2}, {2, 128, 1}};
    for (const auto& c : cases) {
        test::ScriptedRandom random({c.roll});
        const BankCriticalGold result = ch_getBankCriticalGold(c.bonus, 1);
        EXPECT_EQ(result.multiplier, c.multiplier) << "bonus " << c.bonus << " roll " << c.roll;
        // 45050 is the gold for n = 1 in the price table of the test above.
        EXPECT_EQ(result.gold, 45050 * c.multiplier);
        EXPECT_EQ(random.asked(), (std::vector<std::pair<int, int>>{{1, 1000}}));
    }
}

TEST(Cornucopia, EightUsesThenNothing) {
    EXPECT_EQ(ch_getCornucopiaCost(), (CornucopiaUse{88, 176, 0}));
    EXPECT_EQ(ch_getCornucopiaCost(2), (CornucopiaUse{888, 1599, 1}));
    EXPECT_EQ(ch_getCornucopiaCost(7), (CornucopiaUse{18888, 24555, 7}));
    // Uses count from 0, so the maximum itself is already out of range.
    EXPECT_EQ(ch_getCornucopiaCost(VAR_CORNUCOPIA_MAX), std::nullopt);
    EXPECT_EQ(ch_getCornucopiaCost(-1), std::nullopt);
}

TEST(Cornucopia, ReturnIsDrawnBetweenTheLowestAndHighestReturnOfThePaidCost) {
    // The expected low ends are rounded down and the high ends up. For a cost of 188, 1.4 times is
    // 263.2 and gives 263, while 1.9 times is 357.2 and gives 358.
    const struct {
        int cost;
        int lowest;
        int highest;
    } cases[] = {{88, 132, 176},     {188, 263, 358},    {888, 1154, 1599},   {1888, 2265, 3021},
                 {3888, 4276, 5444}, {5888, 6476, 7655}, {8888, 9776, 11555}, {18888, 20776, 24555}};
    for (const auto& c : cases) {
        // The source returns the high end, so the low end shows up just in the recorded range.
        test::ScriptedRandom random({c.highest});
        EXPECT_EQ(ch_getCornucopiaFinalGem(c.cost), c.highest);
        EXPECT_EQ(random.asked(), (std::vector<std::pair<int, int>>{{c.lowest, c.highest}}))
            << "cost " << c.cost;
    }
    test::ScriptedRandom random;
    // The call without a cost gives 132, the low end of the row for 88. A cost of 100 is in no row
    // and comes back unchanged.
    EXPECT_EQ(ch_getCornucopiaFinalGem(), 132);
    EXPECT_EQ(ch_getCornucopiaFinalGem(100), 100);
}

TEST(GatherSour, PriceAndMap) {
    const struct {
        int n;
        int gems;
    } cases[] = {{0, 0}, {1, 10}, {4, 40}, {5, 40}, {7, 40}, {-1, 40}};
    // The price is 10 gems per n up to 4; larger and negative values cost the full 40 and are not
    // refused.
    for (const auto& c : cases) {
        EXPECT_EQ(ch_getGatherSourCost(c.n), c.gems) << "n " << c.n;
    }
    EXPECT_EQ(ch_getGatherSourCost(), 0);

    const GatherSourMap& heroes = ch_getGatherSourHeros();
    ASSERT_EQ(heroes.size(), 30u);
    EXPECT_EQ(heroes.at(10300), (std::array<int, 3>{110300, 120700, 140200}));
    EXPECT_EQ(heroes.at(40700), (std::array<int, 3>{140700, 140400, 121800}));
    for (const auto& [hero, souls] : heroes) {
        // The first of the three ids follows from the key: hero 10300 has 110300. The other two
        // follow no such rule and are checked for two heroes above.
        EXPECT_EQ(souls[0], 100000 + hero) << "hero " << hero;
    }
}

TEST(CrazyDrop, GameObjectsAndExtraGames) {
    EXPECT_EQ(ch_randomCrazyDropNums(), (CrazyDropNums{15, 75, 125, 15}));
    const int extraByVip[] = {1, 1, 1, 1, 1, 2, 3, 4, 5, 6, 7};
    for (int vip = 0; vip <= 10; ++vip) {
        EXPECT_EQ(ch_crazyDropVipExtraBuyTimes(vip), extraByVip[vip]) << "vip " << vip;
    }
    EXPECT_EQ(ch_crazyDropVipExtraBuyTimes(), 1);
    // A VIP level above 10 falls back to 1, not to the 7 of VIP 10.
    EXPECT_EQ(ch_crazyDropVipExtraBuyTimes(11), 1);
    // The price rises by 50 for each game bought and stays at 300 from the fifth on.
    const int costByBought[] = {100, 150, 200, 250, 300, 300};
    for (int n = 0; n < 6; ++n) {
        EXPECT_EQ(ch_crazyDropExtraBuyCost(n), costByBought[n]) << "n " << n;
    }
    EXPECT_EQ(ch_crazyDropExtraBuyCost(), 100);
}

TEST(CrazyDrop, CaughtObjectValuesAndChestRolls) {
    // No roll is scripted, since these three objects have fixed results and must not ask for one.
    test::ScriptedRandom none;
    EXPECT_EQ(ch_randomCrazyDropReward(Enum_CrazyDropItem::Gem), (RewardRecord{Enum_LootType::Gem, 0, 1}));
    EXPECT_EQ(ch_randomCrazyDropReward(Enum_CrazyDropItem::Gold),
              (RewardRecord{Enum_LootType::Gold, 0, 200}));
    EXPECT_EQ(ch_randomCrazyDropReward(Enum_CrazyDropItem::Shit), std::nullopt);
    EXPECT_TRUE(none.asked().empty());

    // The rolls are edges of the chest's bands. One roll decides both the band and the gold
    // amount: 451 opens the gold band with 1000, and 700 closes it with 10000.
    const struct {
        int roll;
        RewardRecord reward;
    } cases[] = {{1, {Enum_LootType::Item, 110100, 1}}, {50, {Enum_LootType::Item, 110100, 1}},
                 {51, {Enum_LootType::Item, 5101, 1}},  {75, {Enum_LootType::Item, 5101, 1}},
                 {200, {Enum_LootType::Item, 5107, 1}}, {450, {Enum_LootType::Item, 5318, 1}},
                 {451, {Enum_LootType::Gold, 0, 1000}}, {700, {Enum_LootType::Gold, 0, 10000}},
                 {701, {Enum_LootType::Item, 5103, 1}}, {950, {Enum_LootType::Item, 5103, 1}},
                 {951, {Enum_LootType::Item, 5104, 1}}, {1000, {Enum_LootType::Item, 5104, 1}}};
    for (const auto& c : cases) {
        test::ScriptedRandom random({c.roll});
        EXPECT_EQ(ch_randomCrazyDropReward(Enum_CrazyDropItem::Box), c.reward) << "roll " << c.roll;
        EXPECT_EQ(random.asked(), (std::vector<std::pair<int, int>>{{1, 1000}}));
    }
}

TEST(DanMake, CostByGradeAndYieldByGainKind) {
    // Grade 9 is none of the three named grades and costs the same as the low one.
    const struct {
        int grade;
        int gold;
        int gems;
    } costs[] = {{VAR_DAN_LOW, 10000, 0}, {VAR_DAN_MIDDLE, 0, 100}, {VAR_DAN_HIGH, 0, 180}, {9, 10000, 0}};
    for (const auto& c : costs) {
        const DanMakeCost cost = ch_getDanMakeCost(c.grade);
        EXPECT_EQ(cost.gold, c.gold) << "grade " << c.grade;
        EXPECT_EQ(cost.gems, c.gems) << "grade " << c.grade;
    }
    EXPECT_EQ(ch_getDanMakeAward(std::nullopt, VAR_DANMAKE_GAIN_JINGYAN),
              (LootList{{Enum_LootType::Item, 5103, 30},
                        {Enum_LootType::Item, 5104, 5},
                        {Enum_LootType::Item, 5105, 1}}));
    // The high grade gives three times the counts of the call without a grade: 30, 5 and 1 become
    // 90, 15 and 3.
    EXPECT_EQ(ch_getDanMakeAward(VAR_DAN_HIGH, VAR_DANMAKE_GAIN_JINGYAN),
              (LootList{{Enum_LootType::Item, 5103, 90},
                        {Enum_LootType::Item, 5104, 15},
                        {Enum_LootType::Item, 5105, 3}}));
    EXPECT_EQ(ch_getDanMakeAward(VAR_DAN_MIDDLE, VAR_DANMAKE_GAIN_JINJIE),
              (LootList{{Enum_LootType::Item, 5001, 50}}));
}

TEST(WeaponMake, PricesProgressAndTheFinishedWeapon) {
    EXPECT_EQ(ch_getWeaponUseGoldAndGem().forgeGold, 10000);
    EXPECT_EQ(ch_getWeaponUseGoldAndGem().quenchGem, 50);
    EXPECT_EQ(ch_getWeaponTimes().forges, 1);
    EXPECT_EQ(ch_getWeaponTimes().quenches, 2);
    EXPECT_EQ(ch_getWeaponSchedule(), 3000);
    EXPECT_EQ(ch_getAddSchedule(VAR_DUANZAO), 100);
    EXPECT_EQ(ch_getAddSchedule(VAR_CUILIAN), 200);
    // A kind that is neither of the two gives nothing, which a caller must tell apart from a
    // progress of 0.
    EXPECT_EQ(ch_getAddSchedule(3), std::nullopt);

    // The ids do not run on with the roll: 1 gives 1009 and 5 gives 1010, so a roll cannot be
    // turned into an id by adding a base.
    test::ScriptedRandom random({1, 5, 12});
    EXPECT_EQ(ch_getWeaponMake(), 1009);
    EXPECT_EQ(ch_getWeaponMake(), 1010);
    EXPECT_EQ(ch_getWeaponMake(), 4011);
    EXPECT_EQ(random.asked(), (std::vector<std::pair<int, int>>(3, {1, 12})));
}

TEST(ExpelPixiu, GoldForDamage) {
    // The expected gold is 45000 plus damage / 3.5 rounded up, capped at 350000: 3.6 / 3.5 is just
    // over 1 and adds 2. Negative damage and NaN count as 0. Infinity meets the cap, which has to
    // apply before the conversion, as an int cannot hold it.
    const struct {
        double damage;
        int gold;
    } cases[] = {{0, 45000},
                 {-10, 45000},
                 {3.5, 45001},
                 {3.6, 45002},
                 {7, 45002},
                 {1e7, 350000},
                 {std::numeric_limits<double>::quiet_NaN(), 45000},
                 {std::numeric_limits<double>::infinity(), 350000}};
    for (const auto& c : cases) {
        EXPECT_EQ(ch_getExpelPixiuGold(c.damage), c.gold) << "damage " << c.damage;
    }
}

TEST(Mine, RatesAndCapsAreWholeCountsByLevelAndVip) {
    // Levels and VIP levels where the jade product lands on a whole number are the ones a
    // floating-point product rounds up one too many.
    const struct {
        int level;
        int vip;
        std::int64_t gold;
        std::int64_t rock;
    } cases[] = {{30, 0, 2250, 10}, {40, 2, 3400, 22},     {55, 0, 4125, 30},
                 {55, 1, 4400, 33}, {80, 1, 6400, 55},     {80, 12, 10800, 110},
                 {35, 5, 3500, 21}, {100, 15, 15000, 165}, {12, 0, 900, 0}};
    // The expected gold fits level * (75 + 5 * vip): 80 * 135 = 10800. The expected rock fits (0.8
    // * level - 14) * (1 + vip / 10), rounded up and not below 0: level 40 at VIP 2 gives 18 * 1.2
    // = 21.6, so 22.
    for (const auto& c : cases) {
        const MineGain rate = ch_getMineGain(c.level, c.vip);
        EXPECT_EQ(rate.gold, c.gold) << "level " << c.level << " VIP " << c.vip;
        EXPECT_EQ(rate.rock, c.rock) << "level " << c.level << " VIP " << c.vip;
        const MineGain cap = ch_getTotalMineGain(c.level, c.vip);
        EXPECT_EQ(cap.gold, 24 * c.gold);
        // The cap multiplies the rate after rounding: 24 * 22 = 528, where 24 * 21.6 would give
        // 519 at most.
        EXPECT_EQ(cap.rock, 24 * c.rock);
    }
}

TEST(Mine, RobShareRoundsUpAndSpeedCost) {
    // The share is 35 percent rounded up: 1001 gives 350.35, so 351, while 20 gives exactly 7. A
    // negative store yields 0.
    const struct {
        std::int64_t stored;
        std::int64_t taken;
    } shares[] = {{1001, 351}, {10, 4}, {20, 7}, {0, 0}, {-5, 0}, {100, 35}};
    for (const auto& c : shares) {
        EXPECT_EQ(ch_getMineRobGain(c.stored), c.taken) << "stored " << c.stored;
    }

    // The price fits one gem for every 360 seconds begun, with a minimum of 5: 1800 seconds cost 5
    // and 1801 cost 6. Zero, negative and NaN times also cost the minimum.
    const struct {
        double seconds;
        double gems;
    } cases[] = {{1, 5},
                 {1800, 5},
                 {1801, 6},
                 {10800, 30},
                 {0, 5},
                 {-60, 5},
                 {std::numeric_limits<double>::quiet_NaN(), 5}};
    for (const auto& c : cases) {
        EXPECT_EQ(ch_getMineSpeedCost(c.seconds), c.gems) << "seconds " << c.seconds;
    }
}
