/*
 * Works out from the player's stacks which treasures the strip lists and how many of a piece are
 * held. The functions only read the list they are given and skip null entries in it.
 */
#include "client/pages/loot/LootStrip.h"

#include "common/logic/config/GameData.h"

#include <algorithm>
#include <tuple>

std::vector<const TreasureRow*> lootStripTreasures(const std::vector<const OwnedItem*>& stacks,
                                                   int category) {
    std::vector<const TreasureRow*> listed;
    for (const OwnedItem* stack : stacks) {
        if (stack == nullptr || stack->count <= 0) {
            continue;
        }
        const ItemRow* item = g_itemDataConfig.find(stack->type);
        // An item value of 0 means no treasure, so the treasure table is not searched for it.
        const TreasureRow* treasure = item != nullptr && item->value != 0
                                          ? g_treasureDataConfig.find(static_cast<int>(item->value))
                                          : nullptr;
        // Stacks of different fragments can lead to the same treasure row; comparing row pointers
        // keeps it listed once.
        if (treasure != nullptr && treasure->category == category &&
            std::ranges::find(listed, treasure) == listed.end()) {
            listed.push_back(treasure);
        }
    }
    std::ranges::sort(listed, [](const TreasureRow* a, const TreasureRow* b) {
        // Quality 2 with id 9 comes before quality 3 with id 1.
        return std::tie(a->quality, a->id) < std::tie(b->quality, b->id);
    });
    return listed;
}

bool lootHoldsChip(const std::vector<const OwnedItem*>& stacks, int itemType) {
    return std::ranges::any_of(stacks, [itemType](const OwnedItem* owned) {
        return owned != nullptr && owned->type == itemType && owned->count > 0;
    });
}

std::optional<int> lootChipCount(const std::vector<const OwnedItem*>& stacks, int itemType) {
    const auto stack = std::ranges::find_if(
        stacks, [itemType](const OwnedItem* owned) { return owned != nullptr && owned->type == itemType; });
    // Unlike lootHoldsChip, a stack with count 0 is found here and returns 0, not nothing.
    if (stack == stacks.end()) {
        return std::nullopt;
    }
    return (*stack)->count;
}
