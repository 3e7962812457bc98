#pragma once

// Spirit-vein mines: output rates by player level and VIP level, the storage caps, the gems that
// speed a mining period up and the share of a mine a raid takes. Every figure is a whole count
// worked out in whole numbers, so the server's credit and the page's labels round alike.

#include <cstdint>

struct MineGain {
    std::int64_t gold = 0;
    std::int64_t rock = 0;
};

// Silver 50 × L × (1.5 + v / 10) and jade (10 + (L − 30) / 1.25) × (1 + v / 10) rounded up, for
// player level L and VIP level v; a level whose jade formula falls below 0 produces no jade.
MineGain ch_getMineGain(int level, int vip);
// What one mining period holds at most: each rate times 24.
MineGain ch_getTotalMineGain(int level, int vip);
// Gems to speed up with the given seconds left (server clock): 5 per half hour, rounded up,
// at least 5.
double ch_getMineSpeedCost(double secondsLeft);
// What a raid takes of a mine's stored output: VAR_MINE_ROB_PERCENT of it, rounded up.
std::int64_t ch_getMineRobGain(std::int64_t stored);
