#pragma once

// The deity-lead level table and the prices of washing and raising the lead hero.

#include "common/logic/shapes/Shapes.h"

#include <optional>

// One row, indexed by target quality: the accumulated bonuses needed to raise the lead into
// that quality, and the highest bonuses washing can reach while it is the target.
struct DeityLeadRow {
    int atk = 0;
    int hp = 0;
    int def = 0;
    int maxHp = 0;
    int maxAtk = 0;
    int maxDef = 0;

    friend bool operator==(const DeityLeadRow&, const DeityLeadRow&) = default;
};

// Row min(quality, 6); nothing below quality 1. The player level does not change the row.
std::optional<DeityLeadRow> ch_getDeityLeadInfo(int quality, int playerLevel);

// One wash at the lead's current quality 1 to 6: the currency first, then the wash stones
// (item 5002). Nothing for any other quality.
std::optional<LootList> ch_getWashCost(int quality, bool useGem = false);

// The wash stones for raising the lead into a target quality 1 to 6; nothing otherwise.
std::optional<LootTriple> ch_getUpdateLeadCost(int targetQuality);
