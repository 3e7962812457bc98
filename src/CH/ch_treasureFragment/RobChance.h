#pragma once

// The chance that a won rob takes the fragment, in 1/10000, as the server rolls it and the
// rob-target list labels it.

#include <optional>

inline constexpr int kRobChanceWhole = 10000;

// A keeper yields a treasure's fragment with the treasure's `successRate`; nothing when the item
// is no treasure fragment or its treasure has no row.
std::optional<int> ch_keeperRobChance(int fragmentItem);

// A player always yields the fragment robbed from them.
inline constexpr int ch_playerRobChance() {
    return kRobChanceWhole;
}

// The treasure of a treasure-fragment item, or nothing for another item.
std::optional<int> ch_treasureOfFragment(int fragmentItem);
