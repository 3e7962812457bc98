#pragma once

// World-boss rewards (server): one fight, the ranking and the killing blow.

#include "common/logic/shapes/Shapes.h"

struct BossFightReward {
    double first = 0;  // 100 + 100 * (d / 10000)
    double second = 0; // min(10 + 10 * (d / 100000), 50)

    friend bool operator==(const BossFightReward&, const BossFightReward&) = default;
};

// The two amounts of one fight for damage d, unrounded.
BossFightReward ch_getBossBattleReward(double damage);

// The ranking reward of rank r with damage d; empty for a rank below 1, which is no place.
LootList ch_getBossBattleRankReward(int rank, double damage);

// The reward of the killing blow.
LootList ch_getBossBattleKillerReward();
