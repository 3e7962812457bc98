#pragma once

// An owned partner's total attributes from the player record: its collection, the pieces and
// treasures it wears, the formation arrays and the lead bonus.

#include "client/user/UserEntries.h"
#include "common/logic/config/Rows.h"
#include "common/logic/fightingValue/FightingValue.h"

#include <map>
#include <optional>
#include <vector>

// The pieces and treasures each hero wears, from worn lists shaped like the record's
// equipedList and treasuredList, as the attribute rules take them.
std::map<InstanceId, std::vector<EquipEntry>>
wornEquipment(const std::map<InstanceId, std::map<int, const OwnedEquipment*>>& worn);
std::map<InstanceId, std::vector<TreasureEntry>>
wornTreasures(const std::map<InstanceId, std::map<int, const OwnedTreasure*>>& worn);

// At the hero's own level unless another is given.
FightingValue heroAttributeAddition(const HeroRow& hero, const OwnedHero& owned,
                                    std::optional<double> level = std::nullopt);
