#pragma once

// The two local pushes the device shows while the game is closed: the next free-stamina meal
// ("freeStaminaRemind") and full stamina ("staminaRemind"). The record schedules them after
// every playerinfo (clsUser::notificationFreeStamina, notificationStaminaFull) through the
// device the program hands over here; without one, nothing is scheduled.

#include "platform/bridge/LocalPushes.h"

// Not owned; nullptr (the default) for none. The program sets it once at start-up.
void setPushDevice(bridge::LocalPushes* device);
bridge::LocalPushes* pushDevice();
