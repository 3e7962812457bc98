#pragma once

// The player's side of a battle, read from the player record: the line-up, the lead hero's
// level, the collection, the worn gear, the formation arrays, the wash bonus and the
// checkpoint records.

#include "common/logic/battle/BattleInputs.h"

class clsUser;

BattlePlayer battlePlayerOf(const clsUser& user);
