#pragma once

// Compounding a treasure from its fragments (server): the treasure takes one of each fragment
// item its row lists, as many of an item as the list names it.

#include "common/logic/config/Rows.h"

#include <functional>
#include <map>

// The fragment item ids the compound takes, with the count of each; empty for a row that is no
// artefact or mount or lists no fragment, which cannot be compounded.
std::map<int, int> ch_treasureCompoundCost(const TreasureRow& row);

// Whether the holder (its count of a fragment item id) has every fragment the compound takes.
bool ch_canCompoundTreasure(const TreasureRow& row, const std::function<int(int itemType)>& held);
