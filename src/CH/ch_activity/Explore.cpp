/*
 * Builds the weighted table of an exploration, draws its awards, and keeps the explore counts with
 * the clock that restores them. Counts are to be settled to the present before they are spent,
 * because spending does not credit what the clock has already brought back.
 */
#include "CH/ch_activity/Explore.h"

#include "CH/ch_activity/Draw.h"
#include "CH/ch_activity/LootMaking.h"
#include "CH/services/RuleServices.h"
#include "common/logic/define/Constants.h"

#include <algorithm>
#include <array>

namespace {

using namespace loot;

constexpr int kItemWeight = 7;
constexpr std::array<int, 16> kEquipmentPieceItems = {21005, 21006, 21007, 21008, 22005, 22006, 22007, 22008,
                                                      23005, 23006, 23007, 23008, 24005, 24006, 24007, 24008};

} // namespace

std::optional<std::vector<WeightedLoot>> ch_getExploreAward(int level) {
    // Integer division makes this true below level 5, where the rock roll would have an empty
    // range.
    if (level / 5 < 1) {
        return std::nullopt;
    }
    const int goldAmount = 250 + 10 * ruleRandom(1, level);
    const int rockAmount = 5 + ruleRandom(1, level / 5);
    std::vector<WeightedLoot> table = {
        {gold(goldAmount), 4000},
        {gold(2 * goldAmount), 500},
        {gold(5 * goldAmount), 150},
        {item(5318, 1), 500},
        {soul(15), 500},
        {rock(rockAmount), 500},
        {rock(2 * rockAmount), 150},
        {item(5319, 1), 500},
        {item(5320, 1), 150},
        {treasure(3000), 150},
        {gems(5), 200},
        {gems(10), 10},
        {gems(20), 5},
        {item(130400, 1), 2},
        {item(5001, 1), 350},
        {item(5103, 1), 2500},
        {item(5104, 1), 500},
    };
    for (int id : kEquipmentPieceItems) {
        table.push_back({item(id, 1), kItemWeight});
    }
    return table;
}

ExploreCounts ch_settleExploreCounts(std::optional<int> count, std::int64_t cd, std::int64_t now) {
    if (!count) {
        return {VAR_EXPLORE_COUNT, 0};
    }
    // A stored count below 0 is treated as 0, while one above the full count is kept and only
    // loses its clock.
    ExploreCounts counts{std::max(*count, 0), cd};
    if (counts.count >= VAR_EXPLORE_COUNT) {
        return {counts.count, 0};
    }
    if (cd <= 0) {
        // A count below full with no clock: the clock starts now.
        return {counts.count, now + VAR_EXPLORE_CD};
    }
    if (now < cd) {
        return counts;
    }
    // The 1 is the count due at cd itself; each whole period since then adds another. At two and a
    // half periods past cd, 3 come back.
    const std::int64_t back = 1 + (now - cd) / VAR_EXPLORE_CD;
    const std::int64_t missing = VAR_EXPLORE_COUNT - counts.count;
    if (back >= missing) {
        return {VAR_EXPLORE_COUNT, 0};
    }
    // The clock moves on from cd and not from now, so a partly elapsed period is not lost.
    return {counts.count + static_cast<int>(back), cd + back * VAR_EXPLORE_CD};
}

ExploreCounts ch_spendExploreCounts(ExploreCounts counts, int n, std::int64_t now) {
    const int spent = std::clamp(n, 0, std::max(counts.count, 0));
    if (spent == 0) {
        return counts;
    }
    // A running clock is kept, so spending again does not delay the next count. Otherwise a full
    // period starts now.
    const bool clockRuns = counts.count < VAR_EXPLORE_COUNT && counts.cd > 0;
    return {counts.count - spent, clockRuns ? counts.cd : now + VAR_EXPLORE_CD};
}

LootList ch_drawExploreAwards(int level) {
    const std::optional<std::vector<WeightedLoot>> table = ch_getExploreAward(level);
    LootList awards;
    if (!table) {
        return awards;
    }
    // Both picks use one table, so they share its gold and rock amounts, and the same entry can
    // come up twice.
    for (int pick = 0; pick < 2; ++pick) {
        if (const std::optional<LootTriple> award = drawWeighted(*table)) {
            awards.push_back(*award);
        }
    }
    return awards;
}
