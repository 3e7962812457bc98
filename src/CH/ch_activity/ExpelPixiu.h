#pragma once

// Gold of a beast-beating fight for the damage dealt (server): 45000 plus one gold per 3.5
// damage, rounded up, at most 350000.
int ch_getExpelPixiuGold(double damage);
