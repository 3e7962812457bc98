#pragma once

// Gems from the sky: the objects one game drops, what each caught object is worth, the
// festival multiplier and the extra games bought with gems.

#include "common/logic/define/Enums.h"
#include "common/logic/shapes/Shapes.h"

#include <optional>

struct CrazyDropNums {
    int boxNum = 0;
    int gemNum = 0;
    int goldNum = 0;
    int shitNum = 0;

    friend bool operator==(const CrazyDropNums&, const CrazyDropNums&) = default;
};

// The objects of one game (server).
CrazyDropNums ch_randomCrazyDropNums();
// What one caught object gives (server): a gem 1 gem, a gold piece 200 gold, a chest a record
// drawn by a roll of 1 to 1000; junk gives nothing.
std::optional<RewardRecord> ch_randomCrazyDropReward(Enum_CrazyDropItem kind);
// 2 on April 10 and 11 of any year (device's local date), else 1.
int ch_getCrazyDropRewardTimes();
// Extra games a day that a VIP level may buy.
int ch_crazyDropVipExtraBuyTimes(int vip = 0);
// Gem price of extra game n + 1, n being the extra games bought so far.
int ch_crazyDropExtraBuyCost(int boughtSoFar = 0);
