#pragma once

// A boss's card: full size; the scene holds bosses back in the appearance order.

#include "client/object/battle/NpcObject.h"

class clsBossObject : public clsNpcObject {
public:
    int getType() const override { return kObjectTypeBOSS; }
    void initChild() override;
};
