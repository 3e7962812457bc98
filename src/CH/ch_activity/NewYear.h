#pragma once

// The new-year award: eleven daily lists, claimable inside its event window.

#include "common/logic/shapes/Shapes.h"

#include <optional>

// 2015-02-16 00:00:00 to 2015-02-26 23:59:59, device's local time; the server id is ignored.
EventWindow ch_getNewyearTime(int serverId);
// The loot list of day d, 1 to 11; nothing for any other day.
std::optional<LootList> ch_getNewyearAward(int day);
