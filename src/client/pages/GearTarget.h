#pragma once

// A screen that can open on one piece of the player's gear: the forge opens on its equipment
// tab for a piece and on its treasure tab for a treasure. The equipment card builds the forge
// through the page manager and, when the page built takes a target, hands it the piece before
// showing it.

#include <variant>

// The player's records (client/user/UserEntries.h); a page that takes a target includes them.
struct OwnedEquipment;
struct OwnedTreasure;

using GearRecord = std::variant<OwnedEquipment, OwnedTreasure>;

class GearTargetPage {
public:
    virtual ~GearTargetPage() = default;
    // Called before show().
    virtual void setGearTarget(const GearRecord& record) = 0;
};
