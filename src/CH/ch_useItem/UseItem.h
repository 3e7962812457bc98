#pragma once

// The effect of using one item from the player's bag (server). The client sends msgUseItem
// and shows the tip and records that come back.

#include "CH/ch_useItem/ServerPlayer.h"
#include "common/logic/shapes/Shapes.h"

#include <vector>

// The used item: its config id and its instance.
struct UsedItem {
    int configId = 0;
    ItemDbInfo dbinfo;
};

struct UseItemResult {
    int tipId = 0;                     // 0 for success
    std::vector<RewardRecord> rewards; // in grant order

    friend bool operator==(const UseItemResult&, const UseItemResult&) = default;
};

// The tip of a chest used without its key; nothing changes.
inline constexpr int kTipChestKeyMissing = 20111;
// The tip of an item that has no effect to apply; nothing changes.
inline constexpr int kTipItemWithoutUse = 1000;

// Applies the item's effect to the player. The used item itself is not removed here.
UseItemResult ch_useItem(clsServerPlayer& player, const UsedItem& item);
