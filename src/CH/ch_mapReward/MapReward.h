#pragma once

// The three star chests of a campaign map: normal maps 1 to 20 and elite maps 101 to 120.

#include "common/logic/shapes/Shapes.h"

#include <vector>

// Three tiers {stars needed, three loot triples} in ascending order of stars, a new list on
// every call; any other map id gets the chests of map 1. Chest n (1 to 3) is claimed with
// index n and marked by the bit 2^n of the map's reward flag.
std::vector<RewardTier> ch_mapReward(int mapId);
