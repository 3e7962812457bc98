/*
 * Builds the three star chests of a map from one compact table row. The map id is first turned
 * into a row index, with unknown ids falling back to the first row, and the row's values are then
 * placed into a fixed chest layout. The table is shared and constant, while each call returns a
 * fresh list the caller may change.
 */
#include "CH/ch_mapReward/MapReward.h"

#include "CH/ch_activity/LootMaking.h"
#include "common/logic/define/Constants.h"

#include <array>
#include <cstddef>

namespace {

using namespace loot;

// One map's row: every chest is built the same way from these values.
struct MapChestRow {
    // Stars for chests 1, 2 and 3, in ascending order, because the returned tiers keep this order.
    std::array<int, 3> starsNeeded;
    int gold1 = 0;
    // Chest 1 gives one each of firstItem and secondItem. The fields are filled by position and
    // many are plain ints, so two swapped values in a row would still compile.
    int firstItem = 0;
    int secondItem = 0;
    int gold2 = 0;
    // One count serves both chests, so changing it alters the two together.
    int pills = 0; // item 5001 in chests 2 and 3
    LootTriple chest2Last;
    int gems = 0;
    LootTriple chest3Last;
};

constexpr int kPillItem = 5001;
// Elite ids start here, leaving a gap after the normal maps; ids in the gap are treated as
// unknown.
constexpr int kFirstEliteMap = 101;

constexpr std::array<int, 3> kStarsA = {10, 17, 24};
constexpr std::array<int, 3> kStarsB = {10, 20, 30};
constexpr std::array<int, 3> kStarsC = {15, 30, 42};
constexpr std::array<int, 3> kStarsD = {20, 35, 42};

// Normal maps 1 to 20, then elite maps 101 to 120.
const std::array<MapChestRow, 2 * VAR_MAP_NUM>& rows() {
    // Built on the first call and kept until the program ends, so references to its rows stay
    // valid. Row order is the only link to map ids: inserting a row shifts all later maps, and
    // normal and elite blocks must each hold exactly VAR_MAP_NUM rows.
    static const std::array<MapChestRow, 2 * VAR_MAP_NUM> table = {{
        {kStarsA, 5000, 5311, 5301, 10000, 5, equipment(2003), 50, item(131800, 10)},
        {kStarsB, 5000, 5311, 5301, 10000, 5, equipment(3003), 50, item(123100, 3)},
        {kStarsC, 5000, 5311, 5301, 10000, 10, item(123100, 3), 50, item(5203, 1)},
        {kStarsC, 10000, 5311, 5301, 15000, 10, item(123100, 3), 50, item(5203, 1)},
        {kStarsC, 10000, 5311, 5301, 15000, 10, item(123100, 3), 50, item(5203, 1)},
        {kStarsD, 20000, 5312, 5302, 25000, 20, item(123100, 3), 50, item(5203, 1)},
        {kStarsD, 25000, 5312, 5302, 30000, 25, item(111600, 2), 50, item(5203, 1)},
        {kStarsD, 30000, 5312, 5302, 40000, 30, item(111600, 2), 50, item(5203, 1)},
        {kStarsD, 40000, 5312, 5302, 50000, 40, item(111600, 2), 50, item(5203, 1)},
        {kStarsD, 40000, 5312, 5302, 50000, 50, item(111600, 2), 50, item(5203, 1)},
        {kStarsD, 50000, 5313, 5303, 75000, 50, item(111600, 2), 50, item(5203, 1)},
        {kStarsD, 50000, 5313, 5303, 75000, 50, item(111600, 2), 50, item(5203, 1)},
        {kStarsD, 50000, 5313, 5303, 75000, 50, item(120800, 2), 50, item(5203, 1)},
        {kStarsD, 50000, 5313, 5303, 75000, 50, item(132500, 2), 50, item(5203, 1)},
        {kStarsD, 50000, 5313, 5303, 75000, 50, item(120900, 2), 50, item(5203, 1)},
        {kStarsD, 75000, 5313, 5303, 100000, 50, item(120300, 2), 50, item(5203, 1)},
        {kStarsD, 75000, 5313, 5303, 100000, 50, item(130200, 2), 50, item(5203, 1)},
        {kStarsD, 75000, 5313, 5303, 100000, 50, item(110400, 2), 50, item(5203, 1)},
        {kStarsD, 75000, 5313, 5303, 100000, 50, item(120600, 2), 50, item(5203, 1)},
        {kStarsD, 75000, 5313, 5303, 100000, 50, item(130400, 2), 50, item(5203, 1)},
        {kStarsA, 5000, 5202, 5201, 10000, 5, equipment(1003), 100, item(131800, 10)},
        {kStarsB, 10000, 5202, 5201, 15000, 10, equipment(4003), 100, item(123100, 3)},
        {kStarsC, 15000, 5202, 5201, 20000, 15, item(123100, 3), 100, item(5203, 1)},
        {kStarsD, 20000, 5107, 5204, 35000, 20, item(123100, 3), 100, item(5203, 1)},
        {kStarsD, 30000, 5107, 5204, 50000, 30, item(123100, 3), 100, item(5203, 1)},
        {kStarsD, 40000, 5107, 5204, 65000, 40, item(123100, 3), 100, item(5203, 1)},
        {kStarsD, 50000, 5107, 5204, 75000, 50, item(111600, 3), 100, item(5203, 1)},
        {kStarsD, 60000, 5107, 5204, 85000, 50, item(111600, 3), 100, item(5203, 1)},
        {kStarsD, 70000, 5107, 5204, 90000, 50, item(111600, 3), 100, item(5203, 1)},
        {kStarsD, 75000, 5107, 5204, 100000, 50, item(111600, 3), 100, item(5203, 1)},
        {kStarsD, 75000, 5107, 5204, 100000, 50, item(111600, 3), 100, item(5203, 1)},
        {kStarsD, 75000, 5107, 5204, 100000, 50, item(111600, 3), 100, item(5203, 1)},
        {kStarsD, 75000, 5107, 5204, 100000, 50, item(120800, 3), 100, item(5203, 1)},
        {kStarsD, 75000, 5107, 5204, 100000, 50, item(132500, 3), 100, item(5203, 1)},
        {kStarsD, 75000, 5107, 5204, 100000, 50, item(120900, 3), 100, item(5203, 1)},
        {kStarsD, 100000, 5107, 5204, 150000, 50, item(120300, 3), 100, item(5203, 1)},
        {kStarsD, 100000, 5107, 5204, 150000, 50, item(130200, 3), 100, item(5203, 1)},
        {kStarsD, 100000, 5107, 5204, 150000, 50, item(110400, 3), 100, item(5203, 1)},
        {kStarsD, 100000, 5107, 5204, 150000, 50, item(120600, 3), 100, item(5203, 1)},
        {kStarsD, 100000, 5107, 5204, 150000, 50, item(130400, 3), 100, item(5203, 1)},
    }};
    return table;
}

// With 20 maps per block, map 3 reads index 2 and elite map 103 reads index 20 + 103 - 101 = 22.
const MapChestRow& rowOf(int mapId) {
    if (mapId >= 1 && mapId <= VAR_MAP_NUM) {
        return rows()[static_cast<std::size_t>(mapId - 1)];
    }
    if (mapId >= kFirstEliteMap && mapId < kFirstEliteMap + VAR_MAP_NUM) {
        return rows()[static_cast<std::size_t>(VAR_MAP_NUM + mapId - kFirstEliteMap)];
    }
    // Reached by 0, negative ids, the gap between the blocks and ids past the last elite map, so
    // callers get chests rather than an error.
    return rows().front();
}

} // namespace

std::vector<RewardTier> ch_mapReward(int mapId) {
    const MapChestRow& row = rowOf(mapId);
    // For map 3 this gives 5000 gold and two items at 15 stars, 10000 gold, 10 pills and item
    // 123100 at 30, and 50 gems, 10 pills and item 5203 at 42.
    return {
        {row.starsNeeded[0], {gold(row.gold1), item(row.firstItem, 1), item(row.secondItem, 1)}},
        {row.starsNeeded[1], {gold(row.gold2), item(kPillItem, row.pills), row.chest2Last}},
        {row.starsNeeded[2], {gems(row.gems), item(kPillItem, row.pills), row.chest3Last}},
    };
}
