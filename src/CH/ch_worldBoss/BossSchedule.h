#pragma once

// When the world boss (东海异兽) appears and the price of skipping its cooldown.

#include <vector>

// Daily start times in seconds after local midnight.
std::vector<int> ch_getWorldBossBeganTime();

// Gems for clearing the cooldown once n clears were bought: min(10 + 10 n, 50).
int ch_getBossBattleCleanCDCost(int clearsSoFar);
