/*
 * Computes clan boss limits, awards and prices from small tables and formulas; levels outside a
 * table give nothing.
 */
#include "CH/ch_faction/FactionBoss.h"

#include <algorithm>
#include <array>

std::optional<int> ch_getBossLevelLimit(int difficulty) {
    constexpr std::array<int, 4> kClanLevels = {1, 3, 4, 5};
    if (difficulty < 1 || difficulty > static_cast<int>(kClanLevels.size())) {
        return std::nullopt;
    }
    return kClanLevels[static_cast<std::size_t>(difficulty - 1)];
}

std::optional<LootList> ch_getFactionBossAllAward(int bossLevel) {
    constexpr std::array<int, 5> kTokens = {2, 4, 5, 6, 7};
    if (bossLevel < 1 || bossLevel > static_cast<int>(kTokens.size())) {
        return std::nullopt;
    }
    return LootList{{Enum_LootType::Item, 5324, kTokens[static_cast<std::size_t>(bossLevel - 1)]}};
}

// Five attacks beyond the free ones reach the cap: 10 * 5 = 50.
int ch_getBuyAtkFactionBossCost(int attacksBeyondFree) {
    return std::min(10 * attacksBeyondFree, 50);
}

FactionBossFightReward ch_getFactionBossBattleReward(double damage, int bossLevel) {
    const double first = 10000 + damage / 100;
    double second = damage > 100000 ? 5 + (damage - 100000) / 50000 : 5;
    // With 1000000 damage at boss level 1, second would be 5 + 18 = 23, but the cap cuts it to 10.
    const double cap = 5 + 5.0 * bossLevel;
    second = std::min(second, cap);
    return {first, second};
}
