#pragma once

// The derived lists of the bags, built from a whole map and sorted by strict orderings; every
// ordering ends on the instance id, so equal entries keep one order. Entries whose row is
// needed and missing (items, treasures) are left out with a log line. Equipment and fragments
// whose rows are missing sort as quality 0 (below every real quality) and never complete.

#include "client/user/UserEntries.h"

#include <map>
#include <vector>

// Usable items (VAR_MASK_CANUSE) first, then by item id ascending.
std::vector<const OwnedItem*> sortItems(const std::map<InstanceId, OwnedItem>& items);

// Worn by the highest hero instance id first, then quality descending, then level descending.
std::vector<const OwnedEquipment*> sortEquipments(const std::map<InstanceId, OwnedEquipment>& pieces);

// What a fragment stack makes.
enum class FragmentKind { Hero, Equipment, Treasure };

// Hero and equipment fragments: stacks that reach the fragment count first, by quality
// descending; the others by quality descending, then count descending. Treasure fragments:
// quality descending, then count descending.
std::vector<const OwnedItem*> sortFragments(const std::map<InstanceId, OwnedItem>& stacks, FragmentKind kind);

// Treasures: worn by the highest hero instance id first, then quality descending.
struct SortedTreasures {
    std::vector<const OwnedTreasure*> all;
    std::vector<const OwnedTreasure*> fabao; // category VAR_FABAO
    std::vector<const OwnedTreasure*> ride;  // category VAR_ZUOQI
};
SortedTreasures sortTreasures(const std::map<InstanceId, OwnedTreasure>& treasures);
