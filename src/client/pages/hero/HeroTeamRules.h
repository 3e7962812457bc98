#pragma once

// The team view's choices, apart from drawing: the order the team shows in, the pieces one-key
// wear puts on a partner and whether a partner could wear something better (its reminder mark).
// They read the lists given, so the own view and another player's share them.

#include "client/user/UserEntries.h"

#include <map>
#include <vector>

// The lead partner first, then the others by position; no gaps.
std::vector<const OwnedHero*> teamDisplayOrder(const std::map<int, const OwnedHero*>& team,
                                               const OwnedHero* leader);

// The ids one msgEquip sends for the partner, in slot order: per slot the best piece that is
// unworn or the partner's own, unless the partner wears it already. Best is the highest
// quality, then the highest level, then the lower id.
std::vector<InstanceId> fastWearEquipIds(InstanceId hero, const std::vector<const OwnedEquipment*>& pieces);
// The same choice among treasures of one category; nothing when the partner wears the best.
std::optional<InstanceId> fastWearTreasureId(InstanceId hero,
                                             const std::vector<const OwnedTreasure*>& treasures);

// Whether some unworn piece or treasure (of a category other than 3) fits a place the partner
// has empty, or beats in quality what it wears there.
bool canWearBetter(InstanceId hero, const std::vector<const OwnedEquipment*>& pieces,
                   const std::vector<const OwnedTreasure*>& treasures);
