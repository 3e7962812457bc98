#pragma once

// The display-only prize lists of the activity pages and the tower (every count 0).

#include "common/logic/shapes/Shapes.h"

#include <optional>
#include <string_view>

// The list of "CrazyDrop", "WeaponMake", "DanMake" or "StarFloor"; an empty list for an absent
// key and nothing for any other key.
std::optional<LootList> ch_getActivityAwardShow(std::optional<std::string_view> key);
