#pragma once

// A partner's total attributes as every partner display shows them: its row and level growth,
// active combinations, attribute passives, worn equipment and treasures, the formation arrays,
// the base percentages and, for a lead hero, the washed lead bonus.

#include "common/logic/base/PlayerState.h"
#include "common/logic/battle/BattleInputs.h"
#include "common/logic/config/Rows.h"
#include "common/logic/fightingValue/FightingValue.h"
#include "common/logic/rules/Matrix.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// `ownedHeroId` picks the hero's entries of the worn maps (none: nothing worn). The player
// record supplies the rest for its own partners.
FightingValue heroAttributeAddition(const HeroRow& hero, double level,
                                    std::optional<std::int64_t> ownedHeroId, const HeroCollection& collection,
                                    const std::map<std::int64_t, std::vector<EquipEntry>>& equipedList,
                                    const std::map<std::int64_t, std::vector<TreasureEntry>>& treasuredList,
                                    const std::vector<HeroMatrixLevel>& heroMatrix,
                                    const LeadClassAttribute& leadBonus);
