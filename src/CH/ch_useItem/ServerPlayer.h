#pragma once

// The game server's object for one player, as the server-only rules use it. The server
// implements this over its own player; the client never has one.

#include "common/logic/define/Enums.h"
#include "common/logic/shapes/Shapes.h"

#include <optional>
#include <vector>

// What the bag knows of one item instance.
struct ItemDbInfo {
    int id = 0; // the instance id
    int count = 0;

    friend bool operator==(const ItemDbInfo&, const ItemDbInfo&) = default;
};

class clsServerItemBag {
public:
    virtual ~clsServerItemBag() = default;

    // The player's instances of an item config id in bag order; empty when there is none.
    virtual std::vector<ItemDbInfo> getItemByType(int itemConfigId) const = 0;
    // Removes an amount of one instance.
    virtual void reduceItem(int instanceId, int amount) = 0;
};

class clsServerPlayer {
public:
    virtual ~clsServerPlayer() = default;

    // The rules always pass true as the second argument.
    virtual void addStamina(int amount, bool flag) = 0;
    virtual void addVigour(int amount, bool flag) = 0;
    virtual void addGold(int amount) = 0;
    virtual void addGem(int amount) = 0;
    virtual void addSoul(int amount) = 0;
    // Grants one loot and reports what was granted. For Enum_LootType::Loot the id names a
    // loot table of the server, no count is passed, and the record is what the table gave.
    virtual RewardRecord addReward(Enum_LootType type, int id, std::optional<int> count) = 0;
    virtual int getLevel() const = 0;
    virtual clsServerItemBag& itemBag() = 0;
};
