#pragma once

// The battle settings of the account's table in the local store: automatic ultimates
// (`bAutoUseSkill`) and the chosen battle speed (`gameSpeed`). Without an account table the
// defaults apply and nothing is stored.

// False when absent.
bool storedAutoUseSkill();
// Stores the value and flushes the store.
void storeAutoUseSkill(bool on);
// VAR_GAMESPEED_QUICK when stored; VAR_GAMESPEED_NORMAL otherwise (absent or another value).
double storedGameSpeed();
// Stores the value and flushes the store.
void storeGameSpeed(double speed);
