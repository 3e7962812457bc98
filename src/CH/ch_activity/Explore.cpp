#include "CH/ch_activity/Explore.h"

#include "CH/ch_activity/LootMaking.h"
#include "CH/services/RuleServices.h"

#include <array>

namespace {

using namespace loot;

constexpr int kItemWeight = 7;
constexpr std::array<int, 16> kEquipmentPieceItems = {21005, 21006, 21007, 21008, 22005, 22006, 22007, 22008,
                                                      23005, 23006, 23007, 23008, 24005, 24006, 24007, 24008};

} // namespace

std::optional<std::vector<WeightedLoot>> ch_getExploreAward(int level) {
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
