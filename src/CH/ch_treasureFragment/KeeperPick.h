#pragma once

// The NPC keeper offered as a treasure-robbing target (server).

#include "CH/ch_useItem/ServerPlayer.h"

// A keeper id drawn uniformly from the bracket of the player's level: below 26, below 30,
// below 35, below 45, and 45 and above.
int ch_getKeeperRoblist(const clsServerPlayer& player);
// The same for a player of that level.
int ch_getKeeperRoblist(int level);
