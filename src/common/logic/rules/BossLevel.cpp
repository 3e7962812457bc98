/*
 * Passes the death count through as the level, so zero deaths give level zero.
 */
#include "common/logic/rules/BossLevel.h"

int ch_getWorldBossLevel(int deathCount) {
    return deathCount;
}
