#pragma once

// Fighting power of an attribute record (server).

#include "common/logic/fightingValue/FightingValue.h"

#include <optional>

// ceil((atk + def + hp / 5) * M[k] + hit + dodge + critical + criticalTimes / 5
//      + withstand / 2 + anti_withstand / 2 + anti_critiTimes / 5),
// M = 0.973, 1, 1.018, 1.079 for the factor index k = 1 to 4; nothing for any other k.
// Absent fields count as 0.
std::optional<double> ch_getHeroFighting(const FightingValue& attributes, int factorIndex);
