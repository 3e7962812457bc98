#include "CH/ch_activity/Draw.h"

#include <algorithm>
#include <limits>

std::optional<int> drawFromBands(std::span<const PoolBand> bands) {
    long long total = 0;
    for (const PoolBand& band : bands) {
        total += std::max(band.weight, 0);
    }
    if (total <= 0 || total > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    int roll = ruleRandom(1, static_cast<int>(total));
    for (const PoolBand& band : bands) {
        const int weight = std::max(band.weight, 0);
        if (roll <= weight) {
            return getRandomID(band.entries);
        }
        roll -= weight;
    }
    return std::nullopt;
}

std::optional<int> drawWeightedPosition(std::span<const WeightedLoot> table) {
    long long total = 0;
    for (const WeightedLoot& entry : table) {
        total += std::max(entry.weight, 0);
    }
    if (total <= 0 || total > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    int roll = ruleRandom(1, static_cast<int>(total));
    for (std::size_t i = 0; i < table.size(); ++i) {
        const int weight = std::max(table[i].weight, 0);
        if (roll <= weight) {
            return static_cast<int>(i) + 1;
        }
        roll -= weight;
    }
    return std::nullopt;
}
