/*
 * Checks when each feature opens for a given player level and VIP level. The check answers 0 for
 * an open feature and a tip number for a closed one. A table holds one condition per feature, and
 * the first test walks it on both sides of the threshold; the others cover the feature without a
 * condition, unknown ids and single edges written out by hand.
 */
#include "CH/ch_common/FunctionGate.h"

#include <gtest/gtest.h>

namespace {

// Says which of the two levels a feature's threshold is compared with.
enum class On { Level, Vip };

struct GateCase {
    Enum_Function feature;
    On on;
    // The lowest value that opens the feature; one less keeps it closed.
    int threshold;
    // Expected while the feature is closed. Tips are not unique: EquipmentIntensify and
    // AutoEquipmentIntensify share 3000.
    int tip;
};

// Every feature but MallStore, with the one condition that opens it.
const GateCase kGateCases[] = {
    {Enum_Function::EquipmentIntensify, On::Level, 6, 3000},
    {Enum_Function::CrazyDrop, On::Level, 14, 3001},
    {Enum_Function::Elite, On::Level, 11, 3002},
    {Enum_Function::Refine, On::Level, 13, 3003},
    {Enum_Function::SoulStore, On::Level, 13, 3017},
    {Enum_Function::Evolve, On::Level, 15, 3005},
    {Enum_Function::Cornucopia, On::Level, 8, 3004},
    {Enum_Function::Rebirth, On::Level, 21, 3023},
    {Enum_Function::Rank, On::Level, 15, 3006},
    {Enum_Function::RoundReward, On::Level, 9, 3007},
    {Enum_Function::Bank, On::Level, 17, 3008},
    {Enum_Function::PVP, On::Level, 16, 3009},
    {Enum_Function::PrestigeStore, On::Level, 16, 3016},
    {Enum_Function::MysteryStore, On::Level, 25, 3010},
    {Enum_Function::DanMake, On::Level, 24, 3011},
    {Enum_Function::Loot, On::Level, 18, 3012},
    {Enum_Function::WeaponMake, On::Level, 28, 3013},
    {Enum_Function::Sweep, On::Level, 20, 3014},
    {Enum_Function::AutoSweep, On::Vip, 3, 3020},
    {Enum_Function::AutoEquipmentIntensify, On::Level, 6, 3000},
    {Enum_Function::chatText, On::Level, 5, 3018},
    {Enum_Function::chatVoice, On::Vip, 1, 3019},
    {Enum_Function::recruit, On::Level, 2, 3021},
    {Enum_Function::buzhen, On::Level, 2, 3022},
    {Enum_Function::Equipment, On::Level, 6, 3024},
    {Enum_Function::WorldBoss, On::Level, 19, 3025},
    {Enum_Function::ExpelPiXiu, On::Level, 26, 3026},
    {Enum_Function::StarTower, On::Level, 22, 3028},
    {Enum_Function::GatherSour, On::Level, 27, 3027},
    {Enum_Function::AutoSkill, On::Level, 5, 3030},
    {Enum_Function::upSpeed, On::Level, 1, 3029},
    {Enum_Function::GainTreasureExp, On::Level, 23, 3033},
    {Enum_Function::GainExpDan, On::Level, 20, 3031},
    {Enum_Function::matrix, On::Level, 29, 3034},
    {Enum_Function::Turntable, On::Level, 15, 3035},
    {Enum_Function::Explore, On::Level, 12, 3036},
    {Enum_Function::Mine, On::Level, 30, 3037},
    {Enum_Function::ExploreSweep, On::Vip, 2, 3038},
    {Enum_Function::washLead, On::Level, 21, 3039},
    {Enum_Function::Faction, On::Level, 31, 3040},
};

// Must stay above the largest threshold in the table, now 31, so that a closed result can't come
// from the other level being too low.
constexpr int kHigh = 1000;

} // namespace

TEST(FunctionGate, EveryFeatureOpensAtItsOneThresholdAndIgnoresTheOtherLevel) {
    for (const GateCase& c : kGateCases) {
        SCOPED_TRACE(static_cast<int>(c.feature));
        if (c.on == On::Level) {
            // The other level is high when the feature must be closed and 0 when it must be open,
            // so a check that mixed up the two would fail. AutoSweep, for instance, gives 3020 at
            // level 1000 with VIP 2, but 0 at level 0 with VIP 3.
            EXPECT_EQ(ch_checkFunctionOpenned(c.feature, c.threshold - 1, kHigh), c.tip);
            EXPECT_EQ(ch_checkFunctionOpenned(c.feature, c.threshold, 0), 0);
        } else {
            EXPECT_EQ(ch_checkFunctionOpenned(c.feature, kHigh, c.threshold - 1), c.tip);
            EXPECT_EQ(ch_checkFunctionOpenned(c.feature, 0, c.threshold), 0);
        }
    }
}

TEST(FunctionGate, MallIsAlwaysOpenAndUnknownIdsStayClosed) {
    // A new feature needs a row in the table and a higher count here, and moves the first unknown
    // id, now 42.
    EXPECT_EQ(std::size(kGateCases) + 1, 41u); // every member but MallStore is in the table above
    EXPECT_EQ(ch_checkFunctionOpenned(Enum_Function::MallStore, 0, 0), 0);
    EXPECT_EQ(ch_checkFunctionOpenned(static_cast<Enum_Function>(0), kHigh, kHigh), kTipUnknownFunction);
    EXPECT_EQ(ch_checkFunctionOpenned(static_cast<Enum_Function>(42), kHigh, kHigh), kTipUnknownFunction);
    EXPECT_EQ(ch_checkFunctionOpenned(static_cast<Enum_Function>(-1), kHigh, kHigh), kTipUnknownFunction);
}

TEST(FunctionGate, EdgesThePagesRelyOn) {
    EXPECT_EQ(ch_checkFunctionOpenned(Enum_Function::upSpeed, 1, 0), 0);
    EXPECT_EQ(ch_checkFunctionOpenned(Enum_Function::upSpeed, 0, 0), 3029); // level missing counts as 0
    EXPECT_EQ(ch_checkFunctionOpenned(Enum_Function::chatVoice, 1, 1), 0);
    EXPECT_EQ(ch_checkFunctionOpenned(Enum_Function::AutoSweep, kHigh, 2), 3020);
    EXPECT_EQ(ch_checkFunctionOpenned(Enum_Function::ExploreSweep, 0, 2), 0);
    EXPECT_EQ(ch_checkFunctionOpenned(Enum_Function::Faction, 30, 0), 3040);
    // Pins the numeric values, so inserting a member ahead of these without fixing their numbers
    // fails.
    EXPECT_EQ(static_cast<int>(Enum_Function::Faction), 41);
    EXPECT_EQ(static_cast<int>(Enum_Function::MallStore), 17);
}
