#pragma once

// Reward tiers for the campaign star total, the tower's best floor and the player level,
// ascending by threshold; each prize is a list of one triple.

#include "common/logic/shapes/Shapes.h"

#include <vector>

std::vector<RewardTier> ch_getCheckpointStarAward();
std::vector<RewardTier> ch_getFloorAward();
// The player level has no tiers.
std::vector<RewardTier> ch_getLevelAward();
