#pragma once

// The clan boss: which difficulties a clan may choose, the whole-clan award, the price of
// extra attacks and the reward of one fight.

#include "common/logic/shapes/Shapes.h"

#include <optional>

// Clan level that opens difficulty 1 to 4 (Enum_factionBossType simple to nightmare).
std::optional<int> ch_getBossLevelLimit(int difficulty);

// Whole-clan award of a defeated clan boss of level 1 to 5.
std::optional<LootList> ch_getFactionBossAllAward(int bossLevel);

// Gems for the next attack once n attacks beyond the free ten were made: min(10 n, 50), so
// the first extra attack costs 0.
int ch_getBuyAtkFactionBossCost(int attacksBeyondFree);

struct FactionBossFightReward {
    double first = 0;  // 10000 + d / 100
    double second = 0; // 5 + (d - 100000) / 50000 above 100000 damage, capped at 5 + 5 b

    friend bool operator==(const FactionBossFightReward&, const FactionBossFightReward&) = default;
};

// The two amounts of one clan-boss fight (server), unrounded.
FactionBossFightReward ch_getFactionBossBattleReward(double damage, int bossLevel);
