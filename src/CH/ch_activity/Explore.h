#pragma once

// Exploring: the draw table of one exploration, built around two amounts drawn from the
// player level.

#include "common/logic/shapes/Shapes.h"

#include <cstdint>
#include <optional>
#include <vector>

// The 33 weighted entries of one exploration for player level L (server): first the gold
// amount 250 + 10 * (1..L), then the rock amount 5 + (1..floor(L / 5)). Nothing below level
// 5, where no rock amount can be drawn.
std::optional<std::vector<WeightedLoot>> ch_getExploreAward(int level);

// The explore counts and the server-clock time the next one comes back. The counts come back
// one every VAR_EXPLORE_CD seconds up to VAR_EXPLORE_COUNT; a full count runs no clock (0).
struct ExploreCounts {
    int count = 0;
    std::int64_t cd = 0;

    friend bool operator==(const ExploreCounts&, const ExploreCounts&) = default;
};

// The counts at `now`, with what the clock has brought back since `cd` (server). A player
// with no count yet has the full count.
ExploreCounts ch_settleExploreCounts(std::optional<int> count, std::int64_t cd, std::int64_t now);

// The counts after n explorations at `now` (n no more than the count, server): a full count
// starts the clock.
ExploreCounts ch_spendExploreCounts(ExploreCounts counts, int n, std::int64_t now);

// The two awards of one exploration at player level L, drawn from one table of
// ch_getExploreAward (server); nothing below level 5.
LootList ch_drawExploreAwards(int level);
