/*
 * Builds the reward tables, each tier pairing a threshold with its list of rewards. Every call
 * returns a fresh vector.
 */
#include "CH/ch_activity/AimAwards.h"

#include "CH/ch_activity/LootMaking.h"

using namespace loot;

std::vector<RewardTier> ch_getCheckpointStarAward() {
    // Thresholds rise by 50 up to 650, by 100 up to 1150, then end at 1300.
    return {
        {350, {hero(30500)}},     {400, {equipment(1006)}},  {450, {equipment(2006)}},
        {500, {equipment(3006)}}, {550, {equipment(4006)}},  {600, {gold(800000)}},
        {650, {gold(1500000)}},   {750, {gold(2500000)}},    {850, {equipment(3012)}},
        {950, {equipment(1012)}}, {1050, {equipment(4012)}}, {1150, {equipment(2012)}},
        {1300, {gold(10000000)}},
    };
}

std::vector<RewardTier> ch_getFloorAward() {
    // Steps of 10 up to 30, then of 5 up to 65.
    return {
        {10, {gold(100000)}},   {20, {item(5104, 25)}}, {30, {rock(2500)}},    {35, {gold(1000000)}},
        {40, {item(5105, 25)}}, {45, {rock(5000)}},     {50, {gold(2000000)}}, {55, {item(5106, 25)}},
        {60, {rock(10000)}},    {65, {gold(5000000)}},
    };
}

std::vector<RewardTier> ch_getLevelAward() {
    // No tiers here: callers get an empty vector.
    return {};
}
