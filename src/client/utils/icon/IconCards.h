#pragma once

// The cards an icon's tap opens: the partner card clsHeroInfoPage and the equipment and
// treasure card clsEquipInfoPage. Their classes live with their features, which register an
// opener here at start-up; a tap whose card has no opener logs and opens nothing.

#include "client/user/UserEntries.h"
#include "common/logic/base/PlayerState.h"
#include "common/logic/fightingValue/FightingValue.h"

#include <functional>
#include <optional>
#include <string>
#include <variant>

enum EquipShowType { kShowTypeEquip = 1, kShowTypeTreasure = 2 };

// What an equipment or treasure card shows: a table id at a level (`lev` of equipment, `level`
// of treasures), or a copy of the player's own piece or treasure.
struct EquipCardTarget {
    int type = 0;
    int level = 0;
    std::variant<std::monostate, OwnedEquipment, OwnedTreasure> owned;
};

// What a partner card shows; every part is optional. A record alone is one of the player's own
// partners (train and evolve); a record with a type a view only (the attributes given, or the
// record's own); a type alone a preview of the type at level 1. The collection defaults to the
// player's.
struct HeroInfoArgs {
    std::optional<OwnedHero> record = std::nullopt;
    std::optional<int> type = std::nullopt;
    std::optional<FightingValue> attributes = std::nullopt;
    std::optional<HeroCollection> collection = std::nullopt;
    // Another player's lead name, shown unconverted on a lead type's card.
    std::optional<std::string> leadName = std::nullopt;
};

struct IconCardOpeners {
    // The partner card for the arguments, shown at the z-order.
    std::function<void(HeroInfoArgs args, int zOrder)> heroInfo;
    // The equipment card, or in kShowTypeTreasure the treasure card, shown at the z-order.
    std::function<void(const EquipCardTarget& target, EquipShowType mode, int zOrder)> equipInfo;
};

IconCardOpeners& iconCardOpeners();
