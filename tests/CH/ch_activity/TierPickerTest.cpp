/*
 * Checks which tier is offered for a given progress and list of claimed thresholds, using the
 * shipped star tiers and a one-tier list. The search stops at the first tier that is unclaimed or
 * unreached, and falls back to the last tier when there is none.
 */
#include "CH/ch_activity/TierPicker.h"

#include "CH/ch_activity/AimAwards.h"

#include <gtest/gtest.h>

namespace {

// Turns "no tier" into -1, which no threshold used here equals, so the case table can hold plain
// ints.
int offeredThreshold(const std::vector<RewardTier>& tiers, int progress, const std::vector<int>& claimed) {
    const std::optional<RewardTier> tier = ch_getCurrentAward(tiers, progress, claimed);
    return tier ? tier->threshold : -1;
}

} // namespace

TEST(TierPicker, OffersTheFirstUnclaimedOrUnreachedTier) {
    const std::vector<RewardTier> stars = ch_getCheckpointStarAward();
    std::vector<int> all;
    for (const RewardTier& tier : stars) {
        all.push_back(tier.threshold);
    }
    std::vector<int> allBut400 = all;
    std::erase(allBut400, 400);
    const struct {
        int progress;
        std::vector<int> claimed;
        int offered;
    } cases[] = {
        {0, {}, 350},      {420, {350}, 400},      {420, {350, 400}, 450}, // 450 not reached yet
        {2000, all, 1300}, {2000, allBut400, 400}, {100, {350}, 350},      // claimed but not reached
    };
    for (const auto& c : cases) {
        EXPECT_EQ(offeredThreshold(stars, c.progress, c.claimed), c.offered) << "progress " << c.progress;
    }
    EXPECT_EQ(ch_getCurrentAward(stars, 0)->threshold, 350) << "no claim list counts as empty";
    EXPECT_EQ(ch_getCurrentAward(stars, 420, std::vector<int>{350}), stars[1]) << "the whole tier comes back";
}

TEST(TierPicker, AOneTierListOffersItsTierAndAnEmptyListNothing) {
    const std::vector<RewardTier> one = {{5, {{Enum_LootType::Gold, 0, 10}}}};
    EXPECT_EQ(offeredThreshold(one, 0, {}), 5);
    // The only tier is both claimed and reached, so the fallback to the last tier returns it
    // again.
    EXPECT_EQ(offeredThreshold(one, 9, {5}), 5);
    EXPECT_EQ(ch_getCurrentAward(ch_getLevelAward(), 30), std::nullopt);
}
