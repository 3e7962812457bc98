/*
 * Builds a fixed list afresh on each call; position 4 from the server is index 3, the 100000 gold.
 */
#include "CH/ch_activity/RoundReward.h"

std::vector<RewardRecord> ch_getRoundRewards() {
    return {
        {Enum_LootType::Item, 120100, 3}, {Enum_LootType::Gem, 0, 100},   {Enum_LootType::Item, 120100, 7},
        {Enum_LootType::Gold, 0, 100000}, {Enum_LootType::Item, 5203, 1}, {Enum_LootType::Item, 5204, 1},
        {Enum_LootType::Item, 5001, 35},  {Enum_LootType::Item, 5321, 1},
    };
}
