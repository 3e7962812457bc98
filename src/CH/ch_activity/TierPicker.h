#pragma once

// Which reward tier a page offers for a progress (stars, best floor, level) and the
// thresholds already claimed.

#include "common/logic/shapes/Shapes.h"

#include <optional>
#include <span>

// The first tier, walking up, that is unclaimed or not yet reached; the last tier when every
// tier is claimed and reached; nothing for an empty list. A one-tier list offers its tier.
std::optional<RewardTier> ch_getCurrentAward(std::span<const RewardTier> tiers, int progress,
                                             std::span<const int> claimedThresholds = {});
