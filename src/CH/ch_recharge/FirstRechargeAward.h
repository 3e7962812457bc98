#pragma once

// The gift the VIP page shows for the player's VIP level: the first-recharge gift at VIP 0,
// otherwise the gift pack of the next milestone level, which the page offers for sale.

#include "common/logic/shapes/Shapes.h"

#include <string>

struct VipGift {
    LootList gift;
    std::string banner;

    friend bool operator==(const VipGift&, const VipGift&) = default;
};

VipGift ch_firstRechargeAward(int vip);
