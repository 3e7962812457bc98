#pragma once

// The gift packs among the usable items: gold first, then the other entries in order.

#include "common/logic/shapes/Shapes.h"

struct GiftPack {
    int gold = 0;
    LootList entries;
};

// The pack of an item config id, or null when the item is no gift pack.
const GiftPack* findGiftPack(int itemConfigId);
