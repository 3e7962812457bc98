#pragma once

// The new-player award by day since the account was made (server).

#include "CH/ch_common/Shapes.h"

// Days 4 to 10 have a slot (later days read the last one); every slot is empty for now.
LootList ch_getNewPlayerAward(int day);
