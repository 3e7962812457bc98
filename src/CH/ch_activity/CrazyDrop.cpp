/*
 * Holds the rules of the drop game as fixed tables: the objects per game, the worth of a caught
 * object, and the number and price of extra games. Only the chest involves chance; the festival
 * multiplier is a separate value that the rewards here do not include.
 */
#include "CH/ch_activity/CrazyDrop.h"

#include "CH/ch_activity/LocalDate.h"
#include "CH/services/RuleServices.h"

#include <array>

namespace {

struct ChestBand {
    int rollUpTo = 0;
    RewardRecord reward;
};

// The limits are cumulative and must ascend, since the first band that reaches the roll wins. A
// roll of 60 passes 50 and stops at 75, so that band has 25 chances in 1000.
constexpr std::array<ChestBand, 8> kChestBands = {{
    {50, {Enum_LootType::Item, 110100, 1}},
    {75, {Enum_LootType::Item, 5101, 1}},
    {200, {Enum_LootType::Item, 5107, 1}},
    {450, {Enum_LootType::Item, 5318, 1}},
    {650, {Enum_LootType::Gold, 0, 1000}},
    {700, {Enum_LootType::Gold, 0, 10000}},
    {950, {Enum_LootType::Item, 5103, 1}},
    {1000, {Enum_LootType::Item, 5104, 1}},
}};

// Indexed by VIP level 0 to 10.
constexpr std::array<int, 11> kExtraGamesByVip = {1, 1, 1, 1, 1, 2, 3, 4, 5, 6, 7};
constexpr int kExtraGamesOtherVip = 1;

constexpr std::array<int, 4> kExtraGameCost = {100, 150, 200, 250};
constexpr int kLaterExtraGameCost = 300;

RewardRecord drawChest() {
    // The last limit is also the range of the roll, so a table with a new total needs no change
    // here.
    const int roll = ruleRandom(1, kChestBands.back().rollUpTo);
    for (const ChestBand& band : kChestBands) {
        if (roll <= band.rollUpTo) {
            return band.reward;
        }
    }
    return kChestBands.back().reward;
}

} // namespace

CrazyDropNums ch_randomCrazyDropNums() {
    // The order is that of the struct: boxes, gems, gold, junk.
    return {15, 75, 125, 15};
}

std::optional<RewardRecord> ch_randomCrazyDropReward(Enum_CrazyDropItem kind) {
    switch (kind) {
    case Enum_CrazyDropItem::Gem:
        return RewardRecord{Enum_LootType::Gem, 0, 1};
    case Enum_CrazyDropItem::Gold:
        return RewardRecord{Enum_LootType::Gold, 0, 200};
    case Enum_CrazyDropItem::Box:
        return drawChest();
    case Enum_CrazyDropItem::Shit:
        break;
    }
    return std::nullopt;
}

int ch_getCrazyDropRewardTimes() {
    const LocalDate today = localToday();
    return today.month == 4 && (today.day == 10 || today.day == 11) ? 2 : 1;
}

int ch_crazyDropVipExtraBuyTimes(int vip) {
    if (vip >= 0 && vip < static_cast<int>(kExtraGamesByVip.size())) {
        return kExtraGamesByVip[static_cast<std::size_t>(vip)];
    }
    return kExtraGamesOtherVip;
}

int ch_crazyDropExtraBuyCost(int boughtSoFar) {
    // The fifth and later extra games, and a negative count, fall through to the flat price.
    if (boughtSoFar >= 0 && boughtSoFar < static_cast<int>(kExtraGameCost.size())) {
        return kExtraGameCost[static_cast<std::size_t>(boughtSoFar)];
    }
    return kLaterExtraGameCost;
}
