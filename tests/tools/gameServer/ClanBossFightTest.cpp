// The clan boss's battles on the server: a boss set up at full hit points by the shared rules,
// and an attack whose damage is exactly what its cells lost, the same on every run of a seed,
// with a cell beaten before staying empty.

#include "tools/gameServer/ClanBossFight.h"

#include "ServerFixture.h"
#include "common/logic/config/GameData.h"
#include "tools/gameServer/PlayerRecord.h"

#include <gtest/gtest.h>

namespace {

using loopback::ClanBossCell;

class ClanBossFightTest : public test::ServerFixture {
protected:
    BattlePlayer player = loopback::battlePlayerOf(sampleOptions().save);
    int bossId = g_factionBoss.at(1).front()->id;
};

TEST_F(ClanBossFightTest, AFreshBossStandsAtFullHitPointsInItsCells) {
    const std::vector<ClanBossCell> cells = loopback::freshClanBoss(player, bossId);
    ASSERT_FALSE(cells.empty());
    for (const ClanBossCell& cell : cells) {
        EXPECT_GT(cell.maxHp, 0) << "cell " << cell.position;
        EXPECT_EQ(cell.hp, cell.maxHp) << "cell " << cell.position;
    }
}

TEST_F(ClanBossFightTest, TheDamageIsWhatTheCellsLostAndASeedFightsAlike) {
    std::vector<ClanBossCell> before = loopback::freshClanBoss(player, bossId);
    ASSERT_GE(before.size(), 2U);
    before.front().hp = 0; // beaten in an earlier fight
    const loopback::ClanBossFight fight = loopback::fightClanBoss(player, bossId, before, 77);
    ASSERT_EQ(fight.after.size(), before.size());
    double lost = 0;
    for (std::size_t k = 0; k < before.size(); ++k) {
        EXPECT_EQ(fight.after[k].position, before[k].position);
        EXPECT_LE(fight.after[k].hp, before[k].hp);
        lost += before[k].hp - fight.after[k].hp;
    }
    EXPECT_EQ(fight.after.front().hp, 0);
    EXPECT_GT(fight.harm, 0);
    EXPECT_DOUBLE_EQ(fight.harm, lost);

    const loopback::ClanBossFight again = loopback::fightClanBoss(player, bossId, before, 77);
    EXPECT_EQ(again.after, fight.after);
    EXPECT_EQ(again.result, fight.result);
}

} // namespace
