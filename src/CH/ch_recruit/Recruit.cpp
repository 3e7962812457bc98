/*
 * Sets up weighted pools for the recruit draws and leaves the roll to drawFromBands. The item draw
 * uses fixed band widths, while the gem draw derives each weight from the pool's size, so adding
 * an entry to a pool also raises that pool's share.
 */
#include "CH/ch_recruit/Recruit.h"

#include "CH/ch_activity/Draw.h"
#include "CH/ch_recruit/RecruitPools.h"

#include <span>

namespace {

// A pool's weight counts its entries at every draw, duplicates included.
PoolBand band(std::span<const int> entries, int memberWeight) {
    return {entries, memberWeight * static_cast<int>(entries.size())};
}

// The item recruit's roll of 1 to 10000: advanced up to 50, common up to 1500, else basic.
constexpr int kItemRollMax = 10000;
constexpr int kItemAdvancedUpTo = 50;
constexpr int kItemCommonUpTo = 1500;

constexpr int kAdvancedWeight = 35;
constexpr int kHighWeight = 23;
constexpr int kTopWeight = 12;
constexpr int kEmptyPoolWeight = 5;
constexpr int kCommonWeight = 275;

} // namespace

std::optional<int> ch_getRecruitByItem() {
    // Weights are widths, not upper bounds: 50, 1500 - 50 = 1450 and 10000 - 1500 = 8500, together
    // 10000.
    const PoolBand bands[] = {{kAdvancedPool, kItemAdvancedUpTo},
                              {kCommonPool, kItemCommonUpTo - kItemAdvancedUpTo},
                              {kBasicPool, kItemRollMax - kItemCommonUpTo}};
    return drawFromBands(bands);
}

std::optional<int> ch_getRecruitByGem(bool noCommon, bool sure) {
    if (sure) {
        return getRandomID(kFixedFour);
    }
    PoolBand advanced = band(kAdvancedPool, kAdvancedWeight);
    PoolBand common = band(kCommonPool, kCommonWeight);
    // Must happen before the bands are copied into the array below. Advanced goes from 32 * 35 =
    // 1120 to 1120 + 31 * 275 = 9645, and the total stays the same, so the other pools keep their
    // chances.
    if (noCommon) {
        advanced.weight += common.weight;
        common.weight = 0;
    }
    const PoolBand bands[] = {advanced, band(kHighPool, kHighWeight), band(kTopPool, kTopWeight),
                              band({}, kEmptyPoolWeight), common};
    return drawFromBands(bands);
}

std::vector<int> ch_getRecruitRandomHeros() {
    return {kRecruitShowHeroes.begin(), kRecruitShowHeroes.end()};
}
