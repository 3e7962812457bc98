#pragma once

// The 60-day login award: days 1 to 7 have their own lists, then the lists of days 8 to 17
// repeat.

#include "common/logic/shapes/Shapes.h"

#include <optional>

// The loot list of day d, 1 to VAR_LOGIN_AWARD_DAY; nothing for any other day.
std::optional<LootList> ch_getLoginAward(int day);
