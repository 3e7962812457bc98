#pragma once

// How many line-up positions the player's level opens.

// 3 below level 2, 4 below 7, 5 below 12, else 6.
int calcOpennedPosNum(int playerLevel);
