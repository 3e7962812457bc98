/*
 * Picks unlock levels and level-up exp from quality bands whose upper bounds are inclusive.
 */
#include "common/logic/rules/TreasureLevel.h"

std::pair<int, int> ch_treasureAttributeCondition(double quality) {
    if (quality <= 22) {
        return {8, 15};
    }
    return {0, 0};
}

double ch_treasureUpdateExp(double quality, double level) {
    // Quality 16 at level 3 needs 75 * 5 = 375.
    double perStep = 50;
    if (quality > 10 && quality <= 16) {
        perStep = 75;
    } else if (quality > 16 && quality <= 22) {
        perStep = 100;
    }
    return perStep * (level + 2);
}
