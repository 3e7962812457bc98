/*
 * Gathers what the shared attribute calculation needs from g_User and reshapes the worn lists into
 * plain entries. The worn maps hold pointers, which are followed without a null check, so each
 * must point to a live piece or treasure.
 */
#include "client/user/PartnerAttributes.h"

#include "client/user/ClientUser.h"
#include "client/utils/game/HeroAttribute.h"

std::map<InstanceId, std::vector<EquipEntry>>
wornEquipment(const std::map<InstanceId, std::map<int, const OwnedEquipment*>>& worn) {
    std::map<InstanceId, std::vector<EquipEntry>> entries;
    for (const auto& [heroId, bySlot] : worn) {
        for (const auto& [slot, piece] : bySlot) {
            // The hero's list is created by its first piece, so a hero with no slots filled gets
            // no entry at all. Pieces follow in ascending slot order, and the slot number itself
            // is dropped.
            entries[heroId].push_back(EquipEntry{piece->type, piece->lev});
        }
    }
    return entries;
}

std::map<InstanceId, std::vector<TreasureEntry>>
wornTreasures(const std::map<InstanceId, std::map<int, const OwnedTreasure*>>& worn) {
    std::map<InstanceId, std::vector<TreasureEntry>> entries;
    for (const auto& [heroId, byCategory] : worn) {
        for (const auto& [category, treasure] : byCategory) {
            entries[heroId].push_back(TreasureEntry{treasure->type, treasure->level});
        }
    }
    return entries;
}

FightingValue heroAttributeAddition(const HeroRow& hero, const OwnedHero& owned,
                                    std::optional<double> level) {
    // The longer argument list selects the shared overload, so this is not a recursion. Parts of
    // the record that haven't arrived count as empty, so the result covers just what is known so
    // far.
    return heroAttributeAddition(hero, level.value_or(owned.level), owned.id,
                                 g_User.herocollection.value_or(HeroCollection{}),
                                 wornEquipment(g_User.equipedList), wornTreasures(g_User.treasuredList),
                                 g_User.heroMatrix.value_or(std::vector<HeroMatrixLevel>{}),
                                 g_User.leadClassAttribute.value_or(LeadClassAttribute{}));
}
