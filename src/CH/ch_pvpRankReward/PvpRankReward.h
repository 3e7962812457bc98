#pragma once

// Arena (斗法) rewards by rank. Ranks start at 1; a rank below 1 is not a place in the
// arena and earns nothing.

#include "common/logic/shapes/Shapes.h"

#include <string>
#include <vector>

// Prestige of a rank: the bracket's line, at least 300, rounded up; 0 for a rank below 1.
int ch_getPvPRankPesitge(int rank);

struct PvpBaseAward {
    int gold = 0;
    int prestige = 0;

    friend bool operator==(const PvpBaseAward&, const PvpBaseAward&) = default;
};

// The gold and prestige shown beside each arena entry (gold is always 0).
PvpBaseAward ch_PvpBaseAward(int rank);

// The items of the rank's bracket; empty for a rank below 1.
LootList ch_getPvPExtraAward(int rank);

struct PvpRewardRow {
    std::string banner;
    LootList items;

    friend bool operator==(const PvpRewardRow&, const PvpRewardRow&) = default;
};

// The reward page's ten rows, from the first bracket down.
std::vector<PvpRewardRow> ch_PvpExtraAward();

// The rank's full reward (server): its items, then its prestige; empty for a rank below 1.
LootList ch_getPvPRankReward(int rank);
