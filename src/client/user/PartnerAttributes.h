#pragma once

// An owned partner's total attributes from the player record: its collection, the pieces and
// treasures it wears, the formation arrays and the lead bonus.

#include "client/user/UserEntries.h"
#include "common/logic/config/Rows.h"
#include "common/logic/fightingValue/FightingValue.h"

#include <optional>

// At the hero's own level unless another is given.
FightingValue heroAttributeAddition(const HeroRow& hero, const OwnedHero& owned,
                                    std::optional<double> level = std::nullopt);
