/*
 * Base of the elite and boss cards, which change type and scale but keep this death movement.
 */
#pragma once

// An enemy's card.

#include "client/object/battle/BattleObject.h"

class clsNpcObject : public clsBattleObject {
public:
    clsNpcObject();
    int getType() const override { return kObjectTypeNPC; }

protected:
    std::string_view deathMovement() const override { return "g_siwang"; }
};
