/*
 * Looks up a record's configuration row to work out what refining it gives and whether it counts
 * as precious, and turns summed yields into the line shown to the player. A type without a row
 * gives nothing and is not precious.
 */
#include "client/pages/heroAction/RefineYield.h"

#include "CH/ch_price/StrengthenPrice.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"

#include <cmath>

namespace {

constexpr int kPreciousEquipQuality = 16;

} // namespace

RefineYield& RefineYield::operator+=(const RefineYield& other) {
    soul += other.soul;
    rock += other.rock;
    gold += other.gold;
    return *this;
}

RefineYield refineYield(const OwnedHero& hero) {
    const HeroRow* row = g_heroConfig.find(hero.type);
    if (row == nullptr) {
        return {};
    }
    return {.soul = static_cast<std::int64_t>(row->costSoul),
            .rock = static_cast<std::int64_t>(row->costRock)};
}

RefineYield refineYield(const OwnedEquipment& equipment) {
    const EquipmentRow* row = g_equipDataConfig.find(equipment.type);
    if (row == nullptr) {
        return {};
    }
    double gold = row->price;
    // Each step below the present level adds its own price: a piece at level 3 adds those of
    // levels 1 and 2, while one at level 1 or lower is worth its base price alone.
    for (int level = 1; level < equipment.lev; ++level) {
        gold += ch_strengthenEquipPrice(*row, level);
    }
    // Flooring the sum and not each step keeps the fractions together: 10.5 and 10.5 give 21, not
    // 20.
    return {.gold = static_cast<std::int64_t>(std::floor(gold))};
}

bool isPrecious(const OwnedHero& hero) {
    const HeroRow* row = g_heroConfig.find(hero.type);
    return row != nullptr && (row->quality == VAR_QUALITY_ZI || row->quality == VAR_QUALITY_CHENG ||
                              row->quality == VAR_QUALITY_ZHUAN);
}

bool isPrecious(const OwnedEquipment& equipment) {
    const EquipmentRow* row = g_equipDataConfig.find(equipment.type);
    return row != nullptr && row->quality > kPreciousEquipQuality;
}

std::string heroYieldText(const RefineYield& totals) {
    std::string text;
    if (totals.soul != 0) {
        text += std::to_string(totals.soul) + "魂玉";
    }
    if (totals.rock != 0) {
        text += ";" + std::to_string(totals.rock) + "灵玉";
    }
    return text;
}

std::string equipYieldText(const RefineYield& totals) {
    return totals.gold != 0 ? std::to_string(totals.gold) + "银两" : std::string{};
}
