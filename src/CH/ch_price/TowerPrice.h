#pragma once

// The tower's daily resets and the price of sweeping its floors.

// Tower resets a day, whatever the VIP level.
int ch_getResetFloorTimes(int vip);

// Gems for sweeping f floors: ceil(f * 0.33), with 0.33 as a double (10 floors cost 4).
int ch_sweepFloorCostGem(int floors);
