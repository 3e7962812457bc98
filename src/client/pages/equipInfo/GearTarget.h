#pragma once

// A screen that can open on one piece of the player's gear: the forge opens on its equipment
// tab for a piece and on its treasure tab for a treasure. The equipment card builds the forge
// through the page manager and, when the page built takes a target, hands it the piece before
// showing it.

#include "client/user/UserEntries.h"

#include <variant>

using GearRecord = std::variant<OwnedEquipment, OwnedTreasure>;

class GearTargetPage {
public:
    virtual ~GearTargetPage() = default;
    // Called before show().
    virtual void setGearTarget(const GearRecord& record) = 0;
};
