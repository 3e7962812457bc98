#pragma once

// The pages' feature gate: whether a feature is open for the player's level and VIP level.

#include "CH/ch_common/FunctionGate.h"

// True when the feature is open (level and VIP level of g_User, 0 while absent). A closed
// feature shows the gate's tip unless showTip is false.
bool checkFunctionOpenned(Enum_Function feature, bool showTip = true);
