#pragma once

// Growth formulas: a partner's, an enemy's or an equipment piece's base attack, defence and
// hit points at a level. The server computes the same records to check battles, so the
// written order of the multiplications and the written decimal constants are binding.

#include "common/logic/config/Rows.h"
#include "common/logic/fightingValue/FightingValue.h"

#include <optional>

// A growth record: exactly atk, def and hp. Each is ceil(((quality factor * job factor) *
// level) * star factor). An unknown job, quality or star (outside 0 to 7) gives zeros.
FightingValue commonGroup(int job, int quality, int star, double level);

// commonGroup of the partner's job, quality and star.
FightingValue heroGroup(const HeroRow& hero, double level);

// An enemy at a level (the row's `lev` when absent): quality 1 and star 0 growth, scaled and
// multiplied by the mould, plus the seven formation bonuses at formation level 0 below level
// 70, else ceil(level / 10). Not rounded after the growth step.
FightingValue npcGroup(const NpcRow& npc, std::optional<double> level = std::nullopt);

// An equipment piece at a strengthening level: ceil(factor(slot, field, k) * level) with
// k = (quality - 3) / 2. Zeros for an unknown type, quality or slot.
FightingValue equipGroup(int equipmentType, double level);
