#pragma once

// The new-player award by day since the account was made (server).

#include "common/logic/shapes/Shapes.h"

// Days 4 to 10 have a slot (later days read the last one); every slot is empty for now.
LootList ch_getNewPlayerAward(int day);
