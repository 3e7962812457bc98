#pragma once

// The partner-collection reward tiers. The player record's `collectionReward` holds the
// index of the tier on offer; the server advances it when that tier is claimed.

#include "common/logic/shapes/Shapes.h"

#include <optional>

// Tier i (1 to 25): the partners to collect and the prize, gems first, then the item.
// Nothing outside 1..25, which pages read as every tier claimed.
std::optional<RewardTier> ch_getNextCollectionReward(int tierIndex);
