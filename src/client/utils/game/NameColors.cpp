/*
 * Picks one of three fixed label colours from a quality number, by exact value for partners and by
 * upper bounds for equipment and treasures.
 */
#include "client/utils/game/NameColors.h"

#include "common/logic/define/Constants.h"

engine::Color3 getHeroNameColor(std::optional<int> quality) {
    switch (quality.value_or(VAR_QUALITY_LV)) {
    case VAR_QUALITY_LV:
        return kNameGreen;
    case VAR_QUALITY_LAN:
        return kNameBlue;
    default:
        return kNamePurple;
    }
}

engine::Color3 getEquipNameColor(std::optional<int> quality) {
    const int q = quality.value_or(5);
    if (q <= 10) {
        return kNameGreen;
    }
    return q <= 16 ? kNameBlue : kNamePurple;
}
