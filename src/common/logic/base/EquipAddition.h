#pragma once

// The bonuses that worn equipment, equipment suits and treasures add to a partner.

#include "common/logic/base/PlayerState.h"
#include "common/logic/config/Rows.h"
#include "common/logic/fightingValue/FightingValue.h"

#include <optional>
#include <vector>

// Every piece's record plus its growth, each suit worn with two or more pieces, and every
// treasure with its thresholds; nothing when both lists are empty. A piece or treasure of an
// unknown type is logged and adds nothing.
std::optional<FightingValue> getEquipAddition(const std::vector<EquipEntry>& equipment,
                                              const std::vector<TreasureEntry>& treasures);

// A treasure's record at a level: its own record plus its `updateAttribute` record once per
// level, and, with thresholds, `attribute1` and `attribute2` from the levels that unlock them.
FightingValue getOneTreasureAddition(int level, const TreasureRow& treasure, bool withThresholds);
