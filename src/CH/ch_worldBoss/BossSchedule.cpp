/*
 * Gives the fixed start time and the cooldown price, which climbs from 10 to 50 at four clears.
 */
#include "CH/ch_worldBoss/BossSchedule.h"

#include <algorithm>

std::vector<int> ch_getWorldBossBeganTime() {
    return {20 * 3600}; // 20:00
}

int ch_getBossBattleCleanCDCost(int clearsSoFar) {
    return std::min(10 + 10 * clearsSoFar, 50);
}
