#pragma once

// The round-reward board: the server names the winning position (1 to 8) and the board shows
// the prize at that position.

#include "common/logic/shapes/Shapes.h"

#include <vector>

// The eight prizes in board order.
std::vector<RewardRecord> ch_getRoundRewards();
