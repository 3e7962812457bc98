#pragma once

// Spirit-vein mines: output rates by player level and VIP level, and the gems that finish a
// mining period at once.

struct MineGain {
    double gold = 0;
    double rock = 0;
};

// Gold and rock rates of a mine for player level and VIP level.
MineGain ch_getMineGain(int level, int vip);
// What one mining period holds at most: each rate times 24.
MineGain ch_getTotalMineGain(int level, int vip);
// Gems to finish now with the given seconds left (server clock): 5 per half hour, rounded up,
// at least 5.
double ch_getMineSpeedCost(double secondsLeft);
