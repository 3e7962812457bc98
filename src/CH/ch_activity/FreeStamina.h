#pragma once

// The free-stamina meal: three windows of the local day, each claimed at most once, and the
// stamina one claim gives.

// Stamina of the free-stamina meal: 75 from 2015-02-26 to 2015-03-09 inclusive (device's local
// date), else 50.
int ch_getFreeStaminaValue();

// The meal (1 to 3) whose window holds the local hour: 11:00 to 14:00, 17:00 to 19:00 and
// 21:00 to 23:00; 0 outside them.
int ch_getFreeStaminaMeal(int localHour);
