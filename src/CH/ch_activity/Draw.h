#pragma once

// Uniform picks from a list, drawn with the rule sheets' generator (ruleRandom). The server
// draws with them; an empty list or a request for more distinct values than the list holds
// gives nothing rather than an element that does not exist.

#include "CH/services/RuleServices.h"
#include "common/logic/shapes/Shapes.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <ranges>
#include <span>
#include <vector>

// One element of the list (any contiguous range), each position with the same chance (a value
// listed twice has twice the chance); nothing for an empty list.
template <std::ranges::contiguous_range List>
std::optional<std::ranges::range_value_t<List>> getRandomID(const List& list) {
    if (std::ranges::empty(list)) {
        return std::nullopt;
    }
    const int position = ruleRandom(1, static_cast<int>(std::ranges::size(list)));
    return std::ranges::data(list)[position - 1];
}

// n draws without repeats: each draw picks a position uniformly, appends its value and removes
// every entry of that value from the caller's list. Nothing (and the list untouched) when n is
// negative or exceeds the number of distinct values in the list.
template <typename T>
std::optional<std::vector<T>> getElement(std::vector<T>& list, int n) {
    std::vector<T> distinct = list;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    if (n < 0 || static_cast<std::size_t>(n) > distinct.size()) {
        return std::nullopt;
    }
    std::vector<T> drawn;
    drawn.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const T value = *getRandomID(list);
        drawn.push_back(value);
        std::erase(list, value);
    }
    return drawn;
}

// One band of a weighted draw: a pool of ids and its share of the roll.
struct PoolBand {
    std::span<const int> entries;
    int weight = 0;
};

// Rolls 1 to the total weight, takes the band the roll falls in (bands in their order, one
// of weight 0 takes no roll) and returns one of its entries uniformly. Nothing when no band
// has weight or the chosen band has no entries.
std::optional<int> drawFromBands(std::span<const PoolBand> bands);

// Rolls 1 to the total weight and returns the entry the roll falls in (entries in their order;
// one of weight 0 or less takes no roll). Nothing when no entry has weight.
std::optional<LootTriple> drawWeighted(std::span<const WeightedLoot> table);
// The 1-based position of one entry of a weighted table, each with the chance weight / sum of
// the weights (an entry of weight 0 or less is never drawn). Nothing when no entry has weight.
std::optional<int> drawWeightedPosition(std::span<const WeightedLoot> table);
