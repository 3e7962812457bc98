/*
 * Walks the tiers in the order given and stops at the first match, so callers must pass them by
 * ascending threshold.
 */
#include "CH/ch_activity/TierPicker.h"

#include <algorithm>

std::optional<RewardTier> ch_getCurrentAward(std::span<const RewardTier> tiers, int progress,
                                             std::span<const int> claimedThresholds) {
    if (tiers.empty()) {
        return std::nullopt;
    }
    // With thresholds 10, 20 and 30, progress 25 and 10 claimed, the loop passes 10 and returns
    // 20.
    for (const RewardTier& tier : tiers) {
        const bool claimed = std::ranges::find(claimedThresholds, tier.threshold) != claimedThresholds.end();
        if (!claimed || progress < tier.threshold) {
            return tier;
        }
    }
    return tiers.back();
}
