#pragma once

// Stamina of the free-stamina meal: 75 from 2015-02-26 to 2015-03-09 inclusive (device's local
// date), else 50.
int ch_getFreeStaminaValue();
