/*
 * Adds up treasure exp from the config row or from the per-level formula.
 */
#include "common/logic/base/TreasureExp.h"

#include "common/logic/config/GameData.h"
#include "common/logic/rules/TreasureLevel.h"

double getTreasureAllExp(int treasureType, double exp) {
    const TreasureRow* treasure = g_treasureDataConfig.find(treasureType);
    return treasure != nullptr ? exp + treasure->proficiency : 0;
}

double getTreasureUpdateAllExp(double quality, int level) {
    double total = 0;
    // Level 2 sums levels 0, 1 and 2; a negative level gives 0.
    for (int i = 0; i <= level; ++i) {
        total += ch_treasureUpdateExp(quality, i);
    }
    return total;
}
