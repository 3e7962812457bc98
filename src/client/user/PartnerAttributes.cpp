#include "client/user/PartnerAttributes.h"

#include "client/user/ClientUser.h"
#include "client/utils/game/HeroAttribute.h"

namespace {

std::map<InstanceId, std::vector<EquipEntry>> wornEquipment() {
    std::map<InstanceId, std::vector<EquipEntry>> worn;
    for (const auto& [heroId, bySlot] : g_User.equipedList) {
        for (const auto& [slot, piece] : bySlot) {
            worn[heroId].push_back(EquipEntry{piece->type, piece->lev});
        }
    }
    return worn;
}

std::map<InstanceId, std::vector<TreasureEntry>> wornTreasures() {
    std::map<InstanceId, std::vector<TreasureEntry>> worn;
    for (const auto& [heroId, byCategory] : g_User.treasuredList) {
        for (const auto& [category, treasure] : byCategory) {
            worn[heroId].push_back(TreasureEntry{treasure->type, treasure->level});
        }
    }
    return worn;
}

} // namespace

FightingValue heroAttributeAddition(const HeroRow& hero, const OwnedHero& owned,
                                    std::optional<double> level) {
    return heroAttributeAddition(hero, level.value_or(owned.level), owned.id,
                                 g_User.herocollection.value_or(HeroCollection{}), wornEquipment(),
                                 wornTreasures(), g_User.heroMatrix.value_or(std::vector<HeroMatrixLevel>{}),
                                 g_User.leadClassAttribute.value_or(LeadClassAttribute{}));
}
