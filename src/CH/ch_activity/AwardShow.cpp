/*
 * Maps an activity key to the prizes its page displays. Each entry carries only a kind and an id,
 * with the count left at 0. An absent key gives an empty list while an unknown key gives no list,
 * so callers can tell the two apart.
 */
#include "CH/ch_activity/AwardShow.h"

#include "CH/ch_activity/WeaponMakeIds.h"

#include <initializer_list>

namespace {

LootList shownItems(std::initializer_list<int> ids) {
    LootList list;
    for (int id : ids) {
        list.push_back({Enum_LootType::Item, id, 0});
    }
    return list;
}

} // namespace

std::optional<LootList> ch_getActivityAwardShow(std::optional<std::string_view> key) {
    if (!key) {
        return LootList{};
    }
    if (*key == "CrazyDrop") {
        return shownItems({5103, 5104, 5105, 110100, 5318});
    }
    if (*key == "WeaponMake") {
        LootList list;
        for (int id : kWeaponMakeIds) {
            list.push_back({Enum_LootType::Equipment, id, 0});
        }
        return list;
    }
    if (*key == "DanMake") {
        return shownItems({5103, 5104, 5105, 5001});
    }
    if (*key == "StarFloor") {
        const LootList items = shownItems({5319, 5320, 5321});
        // Gem has no id to list, so it is placed by hand ahead of the items.
        LootList list = {{Enum_LootType::Gem, 0, 0}};
        list.insert(list.end(), items.begin(), items.end());
        return list;
    }
    return std::nullopt;
}
