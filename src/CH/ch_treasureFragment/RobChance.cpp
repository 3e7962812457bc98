/*
 * Follows a fragment item to its treasure and on to that treasure's rob rate, where a failed step
 * ends in an empty result.
 */
#include "CH/ch_treasureFragment/RobChance.h"

#include "common/logic/config/GameData.h"
#include "common/logic/define/Enums.h"

#include <algorithm>

std::optional<int> ch_treasureOfFragment(int fragmentItem) {
    const ItemRow* item = g_itemDataConfig.find(fragmentItem);
    if (item == nullptr ||
        static_cast<Enum_ItemCategory>(item->category) != Enum_ItemCategory::Treasure_Fragment) {
        return std::nullopt;
    }
    return static_cast<int>(item->value);
}

std::optional<int> ch_keeperRobChance(int fragmentItem) {
    const std::optional<int> treasure = ch_treasureOfFragment(fragmentItem);
    // A null row covers both an item that is no fragment and a treasure id without a row.
    const TreasureRow* row = treasure ? g_treasureDataConfig.find(*treasure) : nullptr;
    if (row == nullptr) {
        return std::nullopt;
    }
    // Keeps a configured rate outside 0 to 10000 within the scale.
    return std::clamp(static_cast<int>(row->successRate), 0, kRobChanceWhole);
}
