/*
 * Makes the boss level equal to the death count, so no deaths give level 0.
 */
#include "CH/ch_worldBoss/BossLevel.h"

int ch_getWorldBossLevel(int deathCount) {
    return deathCount;
}
