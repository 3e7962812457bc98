/*
 * Computes the boss rewards from damage and rank and returns them; nothing is granted here.
 */
#include "CH/ch_worldBoss/BossRewards.h"

#include <algorithm>

// Damage 50000 gives 600 and 15; the second amount stops at 50 from damage 400000 on, while the
// first has no cap.
BossFightReward ch_getBossBattleReward(double damage) {
    return {100 + 100 * (damage / 10000), std::min(10 + 10 * (damage / 100000), 50.0)};
}

LootList ch_getBossBattleRankReward(int rank, double damage) {
    switch (rank) {
    case 1:
        return {{Enum_LootType::Gold, 0, 200000}, {Enum_LootType::Item, 130400, 2}};
    case 2:
        return {{Enum_LootType::Gold, 0, 150000}, {Enum_LootType::Item, 130400, 1}};
    case 3:
        return {{Enum_LootType::Gold, 0, 100000}, {Enum_LootType::Item, 130400, 1}};
    default:
        break;
    }
    if (rank < 1) {
        return {};
    }
    if (rank <= 10) {
        return {{Enum_LootType::Gold, 0, 50000}, {Enum_LootType::Item, 130100, 2}};
    }
    // Beyond rank 10 the damage decides, and exactly 100000 still gets the lower reward.
    if (damage > 100000) {
        return {{Enum_LootType::Gold, 0, 20000}, {Enum_LootType::Item, 130100, 1}};
    }
    return {{Enum_LootType::Gold, 0, 10000}};
}

LootList ch_getBossBattleKillerReward() {
    return {{Enum_LootType::Gold, 0, 1000000}};
}
