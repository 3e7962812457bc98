/*
 * Draws from weighted tables by rolling from 1 to the weight total and walking the entries until
 * the roll is used up. Negative weights count as 0 in both the total and the walk, which keeps the
 * two in step. A total of 0, or one too large for int, gives nothing and makes no roll.
 */
#include "CH/ch_activity/Draw.h"

#include <algorithm>
#include <limits>

namespace {

// The sum of the positive weights, or nothing when it is 0 or leaves the generator's range.
template <class Entry, class Weight>
std::optional<int> totalWeight(std::span<const Entry> entries, Weight weight) {
    // Summed in a wider type so that the range check sees the true total instead of an overflowed
    // one.
    long long total = 0;
    for (const Entry& entry : entries) {
        total += std::max(weight(entry), 0);
    }
    if (total <= 0 || total > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(total);
}

// The entry a roll of 1 to the total weight falls in.
template <class Entry, class Weight>
const Entry* rolled(std::span<const Entry> entries, Weight weight) {
    const std::optional<int> total = totalWeight(entries, weight);
    if (!total) {
        return nullptr;
    }
    // With weights 2, 0, 3 and a roll of 4, the first entry leaves 2, the second takes nothing and
    // the third wins.
    int roll = ruleRandom(1, *total);
    for (const Entry& entry : entries) {
        const int share = std::max(weight(entry), 0);
        if (roll <= share) {
            return &entry;
        }
        roll -= share;
    }
    return nullptr;
}

} // namespace

std::optional<int> drawFromBands(std::span<const PoolBand> bands) {
    const PoolBand* band = rolled(bands, [](const PoolBand& each) { return each.weight; });
    // A chosen band without entries ends the draw with nothing; no other band is tried.
    return band != nullptr ? getRandomID(band->entries) : std::nullopt;
}

std::optional<LootTriple> drawWeighted(std::span<const WeightedLoot> table) {
    const WeightedLoot* entry = rolled(table, [](const WeightedLoot& each) { return each.weight; });
    return entry != nullptr ? std::optional<LootTriple>(entry->loot) : std::nullopt;
}

// Walks as rolled does, but keeps the index, which becomes a position counted from 1.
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
