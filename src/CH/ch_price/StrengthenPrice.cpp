#include "CH/ch_price/StrengthenPrice.h"

#include <cmath>

namespace {

double exponentBase(int quality) {
    if (quality <= 4) {
        return 1.95;
    }
    if (quality <= 10) {
        return 2.11;
    }
    if (quality <= 16) {
        return 2.17;
    }
    return 2.25;
}

double slotFactor(int slot) {
    switch (slot) {
    case 1: // weapon
        return 1.2;
    case 2: // helmet
        return 0.8;
    case 3: // armour
        return 1.1;
    case 4: // necklace
        return 0.9;
    default:
        return 1;
    }
}

double levelDivisor(int level) {
    if (level <= 30) {
        return 75;
    }
    if (level <= 50) {
        return 55;
    }
    if (level <= 70) {
        return 35;
    }
    return 30;
}

constexpr int kExponentCapLevel = 100;

} // namespace

double ch_strengthenEquipPrice(const EquipmentRow& equipment, int level) {
    if (level <= 0) {
        return 0; // 0 ^ x is 0; a level below 0 has nothing to pay for
    }
    const double n = level;
    const double e = exponentBase(equipment.quality);
    // The server computes this in the same order: do not reorder.
    const double exponent =
        level > kExponentCapLevel ? e + 100.0 / 30 / 10 : e + n / levelDivisor(level) / 10;
    return std::pow(n, exponent) * slotFactor(equipment.slot);
}
