/*
 * Sorts the player's equipment and treasure arrays, filters one of them into the list's content
 * and turns the stored keys back into live records. setSortType reorders the arrays in g_User, and
 * setShowType then copies the ids of the records that pass listed into content, in array order. A
 * new sort, slot, ignore list or top piece therefore shows only once the content is taken again.
 * The sort picks its array by the items type the last setShowType stored, so that type has to be
 * set before sorting another array.
 */
#include "client/units/equipbag/EquipmentBag.h"

#include "client/user/ClientUser.h"
#include "common/logic/config/GameData.h"

#include <algorithm>
#include <tuple>

namespace {

// A type without a table row counts as quality 0, so sorting also works on records that listed
// later leaves out.
int quality(const OwnedEquipment& piece) {
    const EquipmentRow* row = g_equipDataConfig.find(piece.type);
    return row != nullptr ? row->quality : 0;
}
int quality(const OwnedTreasure& treasure) {
    const TreasureRow* row = g_treasureDataConfig.find(treasure.type);
    return row != nullptr ? row->quality : 0;
}
// A treasure's level stands where a piece has its lev.
int level(const OwnedEquipment& piece) {
    return piece.lev;
}
int level(const OwnedTreasure& treasure) {
    return treasure.level;
}

using SortKey = std::tuple<long long, long long, long long>;

// Smaller keys first; equal keys by instance id, so the order is strict.
template <class Entry, class KeyOf>
void sortByKey(std::vector<const Entry*>& array, const KeyOf& keyOf) {
    std::sort(array.begin(), array.end(), [&](const Entry* a, const Entry* b) {
        // std::sort does not keep the order of equal elements, so without the id two pieces with
        // the same key could swap places from one sort to the next.
        return std::tuple(keyOf(*a), a->id) < std::tuple(keyOf(*b), b->id);
    });
}

template <class Entry>
void sortBy(std::vector<const Entry*>& array, int sortType, InstanceId topId,
            const EquipmentSelection& selected) {
    const auto notSelected = [&](const Entry& e) {
        return selected.contains(e.id) ? 0LL : 1LL;
    };
    const auto notTop = [&](const Entry& e) {
        return e.id == topId ? 0LL : 1LL;
    };
    switch (sortType) {
    case kEquipmentBagSortTypeEquipBag:
        // Negated values put the highest first: quality 5 at level 10 gives (1, -5, -10) and comes
        // before quality 4 at level 80 with (1, -4, -80). The top piece has 0 in front and beats
        // both.
        sortByKey(array, [&](const Entry& e) { return SortKey{notTop(e), -quality(e), -level(e)}; });
        break;
    case kEquipmentBagSortTypeEquipSelected:
        sortByKey(array, [&](const Entry& e) { return SortKey{notSelected(e), -quality(e), -level(e)}; });
        break;
    case kEquipmentBagSortTypeTreasureSelected:
        // Quality is not negated here: after the selected treasures come those of the lowest
        // quality, then the smaller type number.
        sortByKey(array, [&](const Entry& e) { return SortKey{notSelected(e), quality(e), e.type}; });
        break;
    // An unknown sort type leaves the array in the order it had.
    default:
        break;
    }
}

// The slot from the record's table row, or nothing when the table has no such row; hasRow relies
// on that second meaning.
std::optional<int> rowSlot(const EquipmentEntry& entry) {
    if (const auto* piece = std::get_if<const OwnedEquipment*>(&entry)) {
        const EquipmentRow* row = g_equipDataConfig.find((*piece)->type);
        return row != nullptr ? std::optional(row->slot) : std::nullopt;
    }
    const TreasureRow* row = g_treasureDataConfig.find(std::get<const OwnedTreasure*>(entry)->type);
    return row != nullptr ? std::optional(row->slot) : std::nullopt;
}

bool hasRow(const EquipmentEntry& entry) {
    return rowSlot(entry).has_value();
}

} // namespace

InstanceId entryId(const EquipmentEntry& entry) {
    return std::visit([](const auto* record) { return record->id; }, entry);
}

InstanceId entryWearer(const EquipmentEntry& entry) {
    return std::visit([](const auto* record) { return record->heroID; }, entry);
}

int entryLevel(const EquipmentEntry& entry) {
    return std::visit([](const auto* record) { return level(*record); }, entry);
}

InstanceId entryId(const EquipmentKey& key) {
    return key.id;
}

// The key's treasure flag decides which of the two maps is searched. The result points into that
// map, so it should be used at once and not kept across a change of the player record.
std::optional<EquipmentEntry> findEntry(const EquipmentKey& key) {
    if (key.treasure) {
        const auto found = g_User.treasureds.find(key.id);
        return found != g_User.treasureds.end() ? std::optional<EquipmentEntry>(&found->second)
                                                : std::nullopt;
    }
    const auto found = g_User.equipments.find(key.id);
    return found != g_User.equipments.end() ? std::optional<EquipmentEntry>(&found->second) : std::nullopt;
}

EquipmentRecord recordOf(const EquipmentEntry& entry) {
    return std::visit([](const auto* record) { return EquipmentRecord(*record); }, entry);
}

std::shared_ptr<clsEquipmentBag> clsEquipmentBag::create(engine::Size viewSize) {
    auto bag = std::make_shared<clsEquipmentBag>();
    // When the layout fails to load, the row layout is not set, but the caller still gets a list
    // and not a null pointer.
    if (bag->initBase(viewSize)) {
        bag->initWithFile(std::string(kRowLayout));
    }
    bag->setPage(1);
    return bag;
}

void clsEquipmentBag::setSortType(int sortType, InstanceId topId) {
    sortType_ = sortType;
    // Other sorts ignore topId and keep the piece recorded earlier, which the refine rule in
    // listed still reads.
    if (sortType == kEquipmentBagSortTypeEquipBag || sortType == kEquipmentBagSortTypeTreasureBag) {
        topID_ = topId;
    }
    if (sortType == kEquipmentBagSortTypeTreasureBag) {
        // After the top piece, treasures are grouped by wearer with the larger heroID first, so
        // unworn ones (0) follow the worn; within a group the best quality leads.
        sortByKey(g_User.allTreasuredArray, [&](const OwnedTreasure& e) {
            return SortKey{e.id == topID_ ? 0 : 1, -e.heroID, -quality(e)};
        });
        return;
    }
    switch (itemsShowType_) {
    case kEquipmentBagItemsTypeEquip:
        sortBy(g_User.equipmentsArray, sortType, topID_, selectInfo_);
        break;
    case kEquipmentBagItemsTypeTreasure:
        sortBy(g_User.treasuredArray, sortType, topID_, selectInfo_);
        break;
    case kEquipmentBagItemsTypeRide:
        sortBy(g_User.rideArray, sortType, topID_, selectInfo_);
        break;
    case kEquipmentBagItemsTypeAllTreasure:
        sortBy(g_User.allTreasuredArray, sortType, topID_, selectInfo_);
        break;
    default:
        break;
    }
}

void clsEquipmentBag::setShowType(int showType, bool force, int itemsType) {
    // A call that changes only the items type also stops here, so switching between arrays under
    // one show type needs force.
    if (showType == bagShowType_ && !force) {
        return;
    }
    // Stored before the filter runs, as listed decides by bagShowType_.
    bagShowType_ = showType;
    itemsShowType_ = itemsType;
    content.clear();
    const auto take = [this](const auto& array) {
        for (const auto* record : array) {
            const EquipmentEntry entry = record;
            if (listed(entry)) {
                // The key notes which kind of record it was, as findEntry cannot tell from the id
                // alone which map to search.
                content.push_back({record->id, std::holds_alternative<const OwnedTreasure*>(entry)});
            }
        }
    };
    switch (itemsType) {
    case kEquipmentBagItemsTypeEquip:
        take(g_User.equipmentsArray);
        break;
    case kEquipmentBagItemsTypeTreasure:
        take(g_User.treasuredArray);
        break;
    case kEquipmentBagItemsTypeRide:
        take(g_User.rideArray);
        break;
    case kEquipmentBagItemsTypeAllTreasure:
        take(g_User.allTreasuredArray);
        break;
    default:
        break;
    }
}

// A record without its table row could not be shown, so it is not listed.
bool clsEquipmentBag::listed(const EquipmentEntry& entry) const {
    if (!hasRow(entry)) {
        return false;
    }
    const InstanceId id = entryId(entry);
    switch (bagShowType_) {
    case kEquipmentBagShowTypeEquipIntensify:
    case kEquipmentBagShowTypeTreasureIntensify:
        return true;
    case kEquipmentBagShowTypeWear:
        // Without a slot every piece passes; with slot 2 set, only records whose table row has
        // slot 2 do.
        return !equipSlot_ || rowSlot(entry) == equipSlot_;
    case kEquipmentBagShowTypeRefine:
        // The top piece is listed even when it is worn or ignored; any other must be unworn and
        // not on the ignore list.
        return id == topID_ ||
               (entryWearer(entry) == 0 && std::find(ignored_.begin(), ignored_.end(), id) == ignored_.end());
    default:
        return false;
    }
}

void clsEquipmentBag::setIgnoreData(const std::vector<EquipmentRecord>& ignored) {
    ignored_.clear();
    for (const EquipmentRecord& record : ignored) {
        ignored_.push_back(std::visit([](const auto& r) { return r.id; }, record));
    }
}

void clsEquipmentBag::setSelectedData(const std::vector<EquipmentRecord>& selected) {
    selectInfo_.clear();
    for (const EquipmentRecord& record : selected) {
        // Records keep the order given, and of two with the same id only the first is held. The
        // listener is not told.
        selectInfo_.emplace(std::visit([](const auto& r) { return r.id; }, record), record);
    }
}

void clsEquipmentBag::report(const std::variant<EquipmentRecord, EquipmentSelection>& what) const {
    if (listener_) {
        listener_(what);
    }
}
