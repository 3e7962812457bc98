/*
 * Looks up the lead hero's bonus limits and the costs of washing and raising, each in a six-row
 * table where quality q uses row q - 1. Above 6 the two kinds of lookup differ: the bonus table
 * repeats its last row, while the prices give nothing.
 */
#include "CH/ch_common/DeityLead.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kWashStone = 5002;

// Columns follow the fields of DeityLeadRow: atk, hp, def, then maxHp, maxAtk, maxDef. The second
// half starts with hp, not atk, so take care when editing a row.
constexpr std::array<DeityLeadRow, 6> kDeityLeadRows = {{
    {24, 120, 21, 240, 48, 43},
    {24, 120, 21, 240, 48, 43},
    {120, 600, 108, 857, 171, 154},
    {720, 3600, 648, 4500, 900, 810},
    {1320, 6600, 1188, 8250, 1650, 1485},
    {1800, 9000, 1620, 11250, 2250, 2025},
}};

struct WashPrice {
    int normalStones;
    int gems;
    int advancedStones;
};

constexpr int kNormalWashGold = 100;

constexpr std::array<WashPrice, 6> kWashPrices = {{
    {3, 10, 2},
    {4, 20, 2},
    {5, 30, 3},
    {6, 40, 3},
    {6, 40, 3},
    {6, 40, 3},
}};

// Indexed by the target quality, not the current one: going from 3 to 4 reads the fourth entry,
// 250 stones.
constexpr std::array<int, 6> kRaiseStones = {25, 25, 125, 250, 500, 1000};

bool isQuality(int quality) {
    return quality >= 1 && quality <= 6;
}

} // namespace

std::optional<DeityLeadRow> ch_getDeityLeadInfo(int quality, int /*playerLevel*/) {
    if (quality < 1) {
        return std::nullopt;
    }
    return kDeityLeadRows[static_cast<std::size_t>(std::min(quality, 6) - 1)];
}

std::optional<LootList> ch_getWashCost(int quality, bool useGem) {
    if (!isQuality(quality)) {
        return std::nullopt;
    }
    // At quality 2 a wash costs 100 gold and 4 stones, or 20 gems and 2 stones with useGem.
    const WashPrice& price = kWashPrices[static_cast<std::size_t>(quality - 1)];
    if (useGem) {
        return LootList{{Enum_LootType::Gem, 0, price.gems},
                        {Enum_LootType::Item, kWashStone, price.advancedStones}};
    }
    return LootList{{Enum_LootType::Gold, 0, kNormalWashGold},
                    {Enum_LootType::Item, kWashStone, price.normalStones}};
}

std::optional<LootTriple> ch_getUpdateLeadCost(int targetQuality) {
    if (!isQuality(targetQuality)) {
        return std::nullopt;
    }
    return LootTriple{Enum_LootType::Item, kWashStone,
                      kRaiseStones[static_cast<std::size_t>(targetQuality - 1)]};
}
