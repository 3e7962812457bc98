#pragma once

// What the robbing page lists: the treasures of a category of which the player holds fragments,
// in strip order, and the pieces of one treasure as the player holds them.

#include "client/user/UserEntries.h"
#include "common/logic/config/Rows.h"

#include <optional>
#include <vector>

// The treasures of the category (VAR_FABAO or VAR_ZUOQI) that some stack of the list (a count
// above 0) is a fragment of, each once, by the treasure's quality, lowest first, then by id: a
// strict order, whatever the list's own. A stack whose item or treasure row is missing lists
// nothing; so does an empty or absent list.
std::vector<const TreasureRow*> lootStripTreasures(const std::vector<const OwnedItem*>& stacks, int category);

// Whether some stack of the list holds that item, with a count above 0.
bool lootHoldsChip(const std::vector<const OwnedItem*>& stacks, int itemType);
// The count of the list's first stack of that item, nothing without one.
std::optional<int> lootChipCount(const std::vector<const OwnedItem*>& stacks, int itemType);
