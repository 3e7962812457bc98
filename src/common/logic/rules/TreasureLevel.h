#pragma once

// Treasure levelling: the levels that unlock a treasure's two extra attributes and the exp
// each level needs. The server levels treasures by the same numbers.

#include <utility>

// (level that unlocks `attribute1`, level that unlocks `attribute2`): (8, 15) up to quality 22,
// (0, 0) above, where both hold from level 0.
std::pair<int, int> ch_treasureAttributeCondition(double quality);

// Exp to pass from `level` to the next: B * (level + 2), B = 50 for quality <= 10 and above
// 22, 75 for 10 < quality <= 16, 100 for 16 < quality <= 22.
double ch_treasureUpdateExp(double quality, double level);
