#pragma once

// The limited-time recharge reward: its event window and its tiers of gems recharged within
// the window. The server decides which tiers are claimable. The server id is accepted for
// server-specific windows and ignored.

#include "common/logic/shapes/Shapes.h"

#include <optional>
#include <vector>

struct RechargeTier {
    int accumulate = 0; // gems recharged within the window
    int id = 0;
    LootList award;

    friend bool operator==(const RechargeTier&, const RechargeTier&) = default;
};

EventWindow ch_getRechargeActivityTime(int serverId);

// The seven tiers in order.
std::vector<RechargeTier> ch_getRechargeActivityInfo(int serverId);

// The tier with this id, or nothing.
std::optional<RechargeTier> ch_getRechargeActivityAward(int tierId, int serverId);
