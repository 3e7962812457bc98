#pragma once

// What a partner's rebirth gives back: the materials its evolutions along its line took.

#include "common/logic/shapes/Shapes.h"

#include <optional>

// The `promoteMaterial` of the forms `first` to `last` (defaults: the line's first form,
// floor(type / 100) * 100, and type - 1), merged: entries of the same loot type and id add
// their counts. Empty for the first form of a line; nothing (logged) without a type.
std::optional<LootList> getHeroRebirthItem(std::optional<int> heroType,
                                           std::optional<int> first = std::nullopt,
                                           std::optional<int> last = std::nullopt);
