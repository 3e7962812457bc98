#include "client/pages/crazyDrop/CrazyDropOrder.h"

#include "CH/services/RuleServices.h"

#include <algorithm>
#include <array>
#include <utility>

std::vector<DropItemType> drawDropOrder(const DropCounts& counts) {
    // The roll's order of the kinds.
    std::array<std::pair<DropItemType, int>, 4> left = {{
        {DropItemType::BOX, std::max(counts.chests, 0)},
        {DropItemType::GEM, std::max(counts.gems, 0)},
        {DropItemType::SHIT, std::max(counts.bombs, 0)},
        {DropItemType::GOLD, std::max(counts.gold, 0)},
    }};
    int total = 0;
    for (const auto& kind : left) {
        total += kind.second;
    }
    std::vector<DropItemType> order;
    order.reserve(static_cast<std::size_t>(total));
    for (; total > 0; --total) {
        // A source held within the range; a roll outside it still names a kind with objects left.
        int roll = std::clamp(ruleRandom(1, total), 1, total);
        for (auto& [kind, count] : left) {
            if (roll <= count) {
                order.push_back(kind);
                --count;
                break;
            }
            roll -= count;
        }
    }
    return order;
}
