#pragma once

// Exploring: the draw table of one exploration, built around two amounts drawn from the
// player level.

#include "common/logic/shapes/Shapes.h"

#include <optional>
#include <vector>

// The 33 weighted entries of one exploration for player level L (server): first the gold
// amount 250 + 10 * (1..L), then the rock amount 5 + (1..floor(L / 5)). Nothing below level
// 5, where no rock amount can be drawn.
std::optional<std::vector<WeightedLoot>> ch_getExploreAward(int level);
