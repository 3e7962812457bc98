/*
 * Checks the star chests that ch_mapReward gives for a map id: three tiers, each with a star
 * threshold and three prizes. Two id ranges are valid, 1 to 20 and 101 to 120. Maps 1 and 101 are
 * compared in full, other maps by single prizes or thresholds, and one test holds every valid map
 * to the shared structure. Ids outside both ranges must give the chests of map 1.
 */
#include "CH/ch_mapReward/MapReward.h"

#include <gtest/gtest.h>

namespace {

// Reduces the chests to their thresholds, in the order returned, so that tests can compare them
// without the prizes.
std::vector<int> thresholds(int mapId) {
    std::vector<int> stars;
    for (const RewardTier& chest : ch_mapReward(mapId)) {
        stars.push_back(chest.threshold);
    }
    return stars;
}

// Yields 40 ids, alternating between the ranges: 1, 101, 2, 102 and so on up to 20, 120.
std::vector<int> allMaps() {
    std::vector<int> ids;
    for (int i = 1; i <= 20; ++i) {
        ids.push_back(i);
        ids.push_back(100 + i);
    }
    return ids;
}

} // namespace

TEST(MapReward, Map1AndMap101ShareThresholdsButNotContents) {
    // The comparison is ordered, so swapping two chests or two prizes within a chest fails even
    // with the same contents.
    EXPECT_EQ(ch_mapReward(1), (std::vector<RewardTier>{
                                   {10,
                                    {{Enum_LootType::Gold, 0, 5000},
                                     {Enum_LootType::Item, 5311, 1},
                                     {Enum_LootType::Item, 5301, 1}}},
                                   {17,
                                    {{Enum_LootType::Gold, 0, 10000},
                                     {Enum_LootType::Item, 5001, 5},
                                     {Enum_LootType::Equipment, 2003, 1}}},
                                   {24,
                                    {{Enum_LootType::Gem, 0, 50},
                                     {Enum_LootType::Item, 5001, 5},
                                     {Enum_LootType::Item, 131800, 10}}},
                               }));
    // Differs from map 1 in the two items of the first chest, the equipment of the second and the
    // gems of the third, 100 against 50.
    EXPECT_EQ(ch_mapReward(101), (std::vector<RewardTier>{
                                     {10,
                                      {{Enum_LootType::Gold, 0, 5000},
                                       {Enum_LootType::Item, 5202, 1},
                                       {Enum_LootType::Item, 5201, 1}}},
                                     {17,
                                      {{Enum_LootType::Gold, 0, 10000},
                                       {Enum_LootType::Item, 5001, 5},
                                       {Enum_LootType::Equipment, 1003, 1}}},
                                     {24,
                                      {{Enum_LootType::Gem, 0, 100},
                                       {Enum_LootType::Item, 5001, 5},
                                       {Enum_LootType::Item, 131800, 10}}},
                                 }));
}

TEST(MapReward, AnchorRowsOfTheTable) {
    // Indexes count from zero: [0].prize[1] is the second prize of the first chest.
    EXPECT_EQ(ch_mapReward(6)[0].prize[1], (LootTriple{Enum_LootType::Item, 5312, 1}));
    EXPECT_EQ(ch_mapReward(14)[1].prize[2], (LootTriple{Enum_LootType::Item, 132500, 2}));
    EXPECT_EQ(ch_mapReward(20)[1].prize[0], (LootTriple{Enum_LootType::Gold, 0, 100000}));
    EXPECT_EQ(ch_mapReward(104)[0].prize[1], (LootTriple{Enum_LootType::Item, 5107, 1}));
    EXPECT_EQ(ch_mapReward(109)[1].prize[0], (LootTriple{Enum_LootType::Gold, 0, 90000}));
    EXPECT_EQ(ch_mapReward(120)[1].prize[2], (LootTriple{Enum_LootType::Item, 130400, 3}));
    EXPECT_EQ(ch_mapReward(120)[2].prize[2], (LootTriple{Enum_LootType::Item, 5203, 1}));
}

TEST(MapReward, ThresholdsByMap) {
    // The two ranges do not change thresholds at the same point: 104 already uses 20, 35, 42,
    // while map 5 still uses 15, 30, 42.
    const struct {
        int map;
        std::vector<int> stars;
    } cases[] = {{1, {10, 17, 24}},   {2, {10, 20, 30}},   {3, {15, 30, 42}},
                 {5, {15, 30, 42}},   {6, {20, 35, 42}},   {20, {20, 35, 42}},
                 {102, {10, 20, 30}}, {103, {15, 30, 42}}, {104, {20, 35, 42}}};
    for (const auto& c : cases) {
        EXPECT_EQ(thresholds(c.map), c.stars) << "map " << c.map;
    }
}

TEST(MapReward, EveryMapHasThreeAscendingChestsOfThreeTriplesWithTheSamePillCount) {
    for (int map : allMaps()) {
        const std::vector<RewardTier> chests = ch_mapReward(map);
        // Has to be an ASSERT, because the lines below index the chests directly; a failure ends
        // the test and leaves the remaining maps unchecked.
        ASSERT_EQ(chests.size(), 3u) << "map " << map;
        EXPECT_LT(chests[0].threshold, chests[1].threshold) << "map " << map;
        EXPECT_LT(chests[1].threshold, chests[2].threshold) << "map " << map;
        for (const RewardTier& chest : chests) {
            ASSERT_EQ(chest.prize.size(), 3u) << "map " << map;
        }
        // Compares the whole triple, so the second and third chests must agree in type, id and
        // amount.
        EXPECT_EQ(chests[1].prize[1], chests[2].prize[1]) << "map " << map;
        EXPECT_EQ(chests[2].prize[0], (LootTriple{Enum_LootType::Gem, 0, map > 100 ? 100 : 50}))
            << "map " << map;
    }
}

TEST(MapReward, UnknownIdsGetTheChestsOfMap1) {
    // 0, 21, 100 and 121 lie directly outside the two ranges. Even 121, next to the second range,
    // falls back to map 1 and not to 101.
    for (int map : {0, -1, 21, 100, 121}) {
        EXPECT_EQ(ch_mapReward(map), ch_mapReward(1)) << "map " << map;
    }
}
