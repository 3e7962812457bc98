/*
 * Builds display lists of pointers from the player's owned maps without changing the maps. Each
 * sort first works out a tuple key per entry, looking up config rows once, and passes the pairs to
 * sortByKey, which orders them and strips the keys. The results point into the map passed in, so
 * they must be rebuilt once entries are erased or the map is replaced.
 */
#include "client/user/BagSorts.h"

#include "common/base/Convert.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "platform/host/core/Log.h"

#include <algorithm>
#include <string>
#include <tuple>

namespace {

// Sorts by the key of each entry (smaller first), the instance id breaking ties.
template <class Key, class Entry>
std::vector<const Entry*> sortByKey(std::vector<std::pair<Key, const Entry*>> keyed) {
    // std::sort doesn't keep equal elements in order, so the instance id is part of the
    // comparison. std::tie compares it only when the keys are equal.
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return std::tie(a.first, a.second->id) < std::tie(b.first, b.second->id);
    });
    std::vector<const Entry*> sorted;
    sorted.reserve(keyed.size());
    for (const auto& entry : keyed) {
        sorted.push_back(entry.second);
    }
    return sorted;
}

void logLeftOut(const char* what, int type, InstanceId id, const char* list) {
    host::logLine(std::string("player record: ") + what + " " + std::to_string(type) + " (instance " +
                  std::to_string(id) + ") has no row, left out of " + list);
}

// What a fragment stack needs for its sort key. The defaults stand for a target that couldn't be
// looked up: quality 0 and found false.
struct FragmentTarget {
    int quality = 0;
    int fragmentCount = 0;
    bool found = false;
};

// Takes two lookups: the fragment's item row gives the target's id, then the table for the kind
// gives that target's row. If either row is missing, the default result comes back.
FragmentTarget fragmentTarget(int itemType, FragmentKind kind) {
    const ItemRow* item = g_itemDataConfig.find(itemType);
    if (item == nullptr) {
        return {};
    }
    // The item row's value is the key into the hero, equipment or treasure table, depending on the
    // kind.
    const int target = static_cast<int>(toint(item->value));
    switch (kind) {
    case FragmentKind::Hero:
        if (const HeroRow* hero = g_heroConfig.find(target)) {
            return {hero->quality, hero->fragmentCount, true};
        }
        break;
    case FragmentKind::Equipment:
        if (const EquipmentRow* piece = g_equipDataConfig.find(target)) {
            return {piece->quality, piece->fragmentCount, true};
        }
        break;
    case FragmentKind::Treasure:
        if (const TreasureRow* treasure = g_treasureDataConfig.find(target)) {
            // The 0 is only a filler: sortFragments never treats a treasure stack as complete, so
            // it doesn't read this count.
            return {treasure->quality, 0, true};
        }
        break;
    }
    return {};
}

} // namespace

std::vector<const OwnedItem*> sortItems(const std::map<InstanceId, OwnedItem>& items) {
    // (unusable, item id)
    std::vector<std::pair<std::tuple<bool, int>, const OwnedItem*>> keyed;
    for (const auto& [id, item] : items) {
        const ItemRow* row = g_itemDataConfig.find(item.type);
        if (row == nullptr) {
            logLeftOut("item", item.type, id, "itemsArray");
            continue;
        }
        // false sorts before true, so the first part asks whether the item is not usable; that
        // puts usable items in front.
        keyed.push_back({{(row->flags & VAR_MASK_CANUSE) == 0, item.type}, &item});
    }
    return sortByKey(std::move(keyed));
}

std::vector<const OwnedEquipment*> sortEquipments(const std::map<InstanceId, OwnedEquipment>& pieces) {
    // (-heroID, -quality, -lev)
    std::vector<std::pair<std::tuple<InstanceId, int, int>, const OwnedEquipment*>> keyed;
    for (const auto& [id, piece] : pieces) {
        const EquipmentRow* row = g_equipDataConfig.find(piece.type);
        const int quality = row != nullptr ? row->quality : 0;
        // A missing row is tolerated here because only the quality comes from it. For example, a
        // piece on hero 12 with quality 4 and level 30 gets (-12, -4, -30) and precedes one on
        // hero 12 with quality 4 and level 20.
        keyed.push_back({{-piece.heroID, -quality, -piece.lev}, &piece});
    }
    return sortByKey(std::move(keyed));
}

std::vector<const OwnedItem*> sortFragments(const std::map<InstanceId, OwnedItem>& stacks,
                                            FragmentKind kind) {
    // (incomplete, -quality, -count for incomplete stacks only)
    std::vector<std::pair<std::tuple<bool, int, int>, const OwnedItem*>> keyed;
    for (const auto& [id, stack] : stacks) {
        const FragmentTarget target = fragmentTarget(stack.type, kind);
        // The found test matters: without it a missing row's fragment count of 0 would make each
        // such stack complete.
        const bool complete =
            kind != FragmentKind::Treasure && target.found && stack.count >= target.fragmentCount;
        // With 30 fragments needed at quality 4, a stack of 35 gets (false, -4, 0), one of 20 gets
        // (true, -4, -20) and one of 10 gets (true, -4, -10), so they sort in that order. Complete
        // stacks of one quality ignore their counts and fall back to the instance id.
        keyed.push_back({{!complete, -target.quality, complete ? 0 : -stack.count}, &stack});
    }
    return sortByKey(std::move(keyed));
}

SortedTreasures sortTreasures(const std::map<InstanceId, OwnedTreasure>& treasures) {
    // (-heroID, -quality)
    std::vector<std::pair<std::tuple<InstanceId, int>, const OwnedTreasure*>> keyed;
    for (const auto& [id, treasure] : treasures) {
        const TreasureRow* row = g_treasureDataConfig.find(treasure.type);
        if (row == nullptr) {
            logLeftOut("treasure", treasure.type, id, "the treasure lists");
            continue;
        }
        keyed.push_back({{-treasure.heroID, -row->quality}, &treasure});
    }
    SortedTreasures sorted;
    sorted.all = sortByKey(std::move(keyed));
    // Splitting the sorted list keeps its order in both sublists, so they need no sort of their
    // own. A treasure of another category stays in `all` alone.
    for (const OwnedTreasure* treasure : sorted.all) {
        const TreasureRow* row = g_treasureDataConfig.find(treasure->type); // found above
        const int category = row != nullptr ? row->category : 0;
        if (category == VAR_FABAO) {
            sorted.fabao.push_back(treasure);
        } else if (category == VAR_ZUOQI) {
            sorted.ride.push_back(treasure);
        }
    }
    return sorted;
}
