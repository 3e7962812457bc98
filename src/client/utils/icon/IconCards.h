#pragma once

// The cards an icon's tap opens: the partner card clsHeroInfoPage and the equipment and
// treasure card clsEquipInfoPage. Their classes live with their features, which register an
// opener here at start-up; a tap whose card has no opener logs and opens nothing.

#include "client/user/UserEntries.h"

#include <functional>
#include <variant>

enum EquipShowType { kShowTypeEquip = 1, kShowTypeTreasure = 2 };

// What an equipment or treasure card shows: a table id at a level (`lev` of equipment, `level`
// of treasures), or a copy of the player's own piece or treasure.
struct EquipCardTarget {
    int type = 0;
    int level = 0;
    std::variant<std::monostate, OwnedEquipment, OwnedTreasure> owned;
};

struct IconCardOpeners {
    // The partner card of the partner id, with the player's partner as its record or none,
    // shown at the z-order.
    std::function<void(int heroId, const OwnedHero* record, int zOrder)> heroInfo;
    // The equipment card, or in kShowTypeTreasure the treasure card, shown at the z-order.
    std::function<void(const EquipCardTarget& target, EquipShowType mode, int zOrder)> equipInfo;
};

IconCardOpeners& iconCardOpeners();
