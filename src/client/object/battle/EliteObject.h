/*
 * Reports its own object type and scale, inheriting clsNpcObject's death movement.
 */
#pragma once

// An elite enemy's card.

#include "client/object/battle/NpcObject.h"

class clsEliteObject : public clsNpcObject {
public:
    int getType() const override { return kObjectTypeElite; }
    void initChild() override;
};
