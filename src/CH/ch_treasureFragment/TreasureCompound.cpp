/*
 * Counts the fragments a treasure row lists and compares those counts with what the holder has.
 */
#include "CH/ch_treasureFragment/TreasureCompound.h"

#include "common/logic/define/Constants.h"

#include <algorithm>

std::map<int, int> ch_treasureCompoundCost(const TreasureRow& row) {
    std::map<int, int> cost;
    if (row.category != VAR_FABAO && row.category != VAR_ZUOQI) {
        return cost;
    }
    for (const int fragment : row.fragment) {
        // A new key starts at 0, so a row listing A, A, B costs two A and one B.
        ++cost[fragment];
    }
    return cost;
}

bool ch_canCompoundTreasure(const TreasureRow& row, const std::function<int(int itemType)>& held) {
    const std::map<int, int> cost = ch_treasureCompoundCost(row);
    // all_of is true for an empty map, so without this test a row that cannot be compounded would
    // pass.
    return !cost.empty() &&
           std::ranges::all_of(cost, [&held](const auto& need) { return held(need.first) >= need.second; });
}
