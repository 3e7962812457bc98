/*
 * Holds one recharge event as fixed data: its time window and its reward tiers. The tier list is
 * built anew on each call, and ch_getRechargeActivityAward searches such a list by id, so the page
 * and the award lookup share one source.
 */
#include "CH/ch_recharge/RechargeActivity.h"

#include <algorithm>

EventWindow ch_getRechargeActivityTime(int /*serverId*/) {
    return {{2015, 4, 9, 8, 0, 0}, {2015, 4, 15, 23, 59, 59}};
}

std::vector<RechargeTier> ch_getRechargeActivityInfo(int /*serverId*/) {
    constexpr int kWashStone = 5002;
    return {
        {500, 1, {{Enum_LootType::Gem, 0, 500}, {Enum_LootType::Item, kWashStone, 50}}},
        {2500,
         2,
         {{Enum_LootType::Item, 5500, 1},
          {Enum_LootType::Item, 5104, 10},
          {Enum_LootType::Item, kWashStone, 100}}},
        {5000,
         3,
         {{Enum_LootType::Item, 5500, 1},
          {Enum_LootType::Item, 5105, 5},
          {Enum_LootType::Item, kWashStone, 150}}},
        {10000,
         4,
         {{Enum_LootType::Equipment, 3010, 1},
          {Enum_LootType::Gold, 0, 100000},
          {Enum_LootType::Item, kWashStone, 200}}},
        {20000, 5, {{Enum_LootType::Hero, 40300, 1}}},
        {35000, 6, {{Enum_LootType::Hero, 40300, 1}, {Enum_LootType::Gold, 0, 1000000}}},
        {50000, 7, {{Enum_LootType::Hero, 40300, 1}, {Enum_LootType::Gold, 0, 1000000}}},
    };
}

// The search goes by tier id, not by the recharged amount: id 3 finds the 5000 tier. It does not
// check that the player has reached the tier.
std::optional<RechargeTier> ch_getRechargeActivityAward(int tierId, int serverId) {
    const std::vector<RechargeTier> tiers = ch_getRechargeActivityInfo(serverId);
    const auto found = std::find_if(tiers.begin(), tiers.end(),
                                    [tierId](const RechargeTier& tier) { return tier.id == tierId; });
    if (found == tiers.end()) {
        return std::nullopt;
    }
    // Returned as a copy, because the iterator points into the local list that ends with this
    // call.
    return *found;
}
