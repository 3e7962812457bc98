/*
 * Checks the attack, defence and health that heroes, enemies and equipment get from their level.
 * The common formula takes job, quality and star; enemies add a mould factor and a formation
 * bonus, and equipment is looked up by id in a loaded table. Combinations without factors give
 * zeros, not an error.
 */
#include "common/logic/group/Growth.h"

#include "common/logic/fixtures/GameDataFiles.h"

#include <gtest/gtest.h>

namespace {

struct Growth {
    double atk;
    double def;
    double hp;
};

// Compares without a tolerance, so the expected numbers must be the very doubles the code
// computes.
void expectGrowth(const FightingValue& record, Growth expected) {
    FightingValue exact;
    exact.set(FvField::atk, expected.atk);
    exact.set(FvField::def, expected.def);
    exact.set(FvField::hp, expected.hp);
    EXPECT_EQ(record, exact);
}

NpcRow enemy(int job, int mould, int lev) {
    NpcRow npc;
    npc.job = job;
    npc.mould = mould;
    npc.lev = lev;
    return npc;
}

} // namespace

TEST(Growth, CommonGrowthByJobQualityStarAndLevel) {
    // Growth is rounded up, which is why a hair over 6560 becomes 6561. The last four cases have
    // level 0, an unknown job, quality 0 and star 8.
    const struct {
        int job, quality, star;
        double level;
        Growth growth;
    } cases[] = {
        {1, 1, 0, 1, {20, 17, 180}},
        // 5760 x 1.138888889 is just above 6560: the written decimal, not 41/36, decides.
        {3, 5, 7, 100, {6561, 2215, 24601}},
        {2, 4, 5, 60, {2844, 1280, 14219}},
        {4, 2, 3, 0, {0, 0, 0}},
        {9, 3, 0, 10, {0, 0, 0}},
        {1, 0, 0, 10, {0, 0, 0}},
        {1, 1, 8, 10, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "job " << c.job << " quality " << c.quality << " star " << c.star);
        expectGrowth(commonGroup(c.job, c.quality, c.star, c.level), c.growth);
    }
    HeroRow hero;
    hero.job = 2;
    hero.quality = 4;
    hero.star = 5;
    // A hero row gives the same numbers as its job, quality and star passed one by one in the
    // third case.
    expectGrowth(heroGroup(hero, 60), {2844, 1280, 14219});
}

TEST(Growth, EnemiesScaleByMouldAndTakeTheFormationBonusFromLevel70) {
    // Quality 1 and star 0 whatever the enemy's own; nothing rounded after the growth step.
    expectGrowth(npcGroup(enemy(1, 1, 10)), {127, (162 * 0.635) * 1.3, 1503});
    // A level passed as second argument replaces the row's own: 10 wins over 99.
    expectGrowth(npcGroup(enemy(1, 1, 99), 10), {127, (162 * 0.635) * 1.3, 1503});
    FightingValue boss = npcGroup(enemy(3, 23, 75));
    EXPECT_NEAR(boss.get(FvField::atk), 2299.696, 1e-9);
    EXPECT_NEAR(boss.get(FvField::def), 892.8936, 1e-9);
    EXPECT_NEAR(boss.get(FvField::hp), 19812.95, 1e-9);
    // Below level 70 the formations stand at level 0; at 70 at level 7 (atk +140).
    EXPECT_NEAR(npcGroup(enemy(2, 1, 69)).get(FvField::atk), 1226.82, 1e-9);
    EXPECT_NEAR(npcGroup(enemy(2, 1, 70)).get(FvField::atk), 1384.6, 1e-9);
    EXPECT_NEAR(npcGroup(enemy(2, 1, 70)).get(FvField::hp), 8883, 1e-9);
}

TEST(Growth, EquipmentGrowsBySlotQualityAndLevel) {
    test::GameDataFiles files;
    files.set("equipmentData.csv",
              test::tableText("int,int,int,int", "id,slot,quality,fightingValue",
                              {"1001,1,5,1", "2001,2,21,1", "4001,4,9,1", "1002,1,4,1", "9001,7,5,1"}));
    // The table has to be set before load, and loaded before equipGroup can find a slot and
    // quality by id.
    files.load();
    expectGrowth(equipGroup(1001, 5), {24, 0, 0});
    expectGrowth(equipGroup(1001, 0), {0, 0, 0});
    expectGrowth(equipGroup(2001, 10), {0, 103, 285});
    expectGrowth(equipGroup(4001, 3), {3, 0, 65});
    expectGrowth(equipGroup(1002, 5), {0, 0, 0}); // no factors for an even quality
    expectGrowth(equipGroup(9001, 5), {0, 0, 0}); // nor for an unknown slot
    // 5555 has no row at all.
    expectGrowth(equipGroup(5555, 5), {0, 0, 0});
}
