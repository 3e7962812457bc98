#pragma once

// The typed entries of the player record: what the player owns, keyed by instance id, and the
// records the feature pages read. Ids of table rows are ints; instance ids are the server's
// 64-bit ids.

#include "common/logic/base/PlayerState.h"
#include "common/logic/shapes/Shapes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using InstanceId = std::int64_t;

struct OwnedHero {
    InstanceId id = 0;
    int type = 0;    // hero id
    int postion = 0; // line-up position 1 to 6, VAR_Postion_InBag (0) on the bench
    std::int64_t exp = 0;
    int level = 0;
    int star = 0;
    bool islock = false;
};

// An item stack, and a hero, equipment or treasure fragment stack (`type` is the item id).
struct OwnedItem {
    InstanceId id = 0;
    int type = 0;
    int count = 0;
};

struct OwnedEquipment {
    InstanceId id = 0;
    int type = 0; // equipment id
    int lev = 0;
    InstanceId heroID = 0; // the wearing hero's instance id, 0 none
};

struct OwnedTreasure {
    InstanceId id = 0;
    int type = 0; // treasure id
    InstanceId heroID = 0;
    std::int64_t exp = 0;
    int level = 0;
};

struct SystemTask {
    int id = 0;
    std::string name;
    std::string describe;
    int category = 0;
    bool complete = false;
    LootList awardItems;
};

// The normal tasks' record: the shared task record and the counters only the server reads.
struct ExperienceTaskRecord : TaskRecord {
    double level = 0;
    double evolve = 0;
    double gainPartner = 0;
    double firstRecharge = 0;
    double accountComplete = 0;
};

// Mine output; each field is set when a push gives it.
struct MineInfo {
    std::optional<std::int64_t> goldOutput;
    std::optional<std::int64_t> rockOutput;
    std::optional<std::int64_t> endDate;
    std::optional<std::int64_t> curDate;
};

// Pill refining; each field is set when a push gives it.
struct DanMakeRecord {
    std::optional<int> refineCount;
    std::optional<int> refineType;
    std::optional<std::int64_t> refineCD;
    std::optional<int> gainType;
};

struct MapRewardRecord {
    int mapID = 0;
    int flag = 0;
};

struct ShopItem {
    int id = 0;
    bool sellOut = false;
};

struct GoodsBuyRecord {
    int id = 0;
    int sellCount = 0;
};

struct RechargeExchange {
    int id = 0;
    bool exchange = false;
};

struct FactionData {
    int curBossLevel = 0;
    int bossLevel = 0;
    std::int64_t createBossTime = 0;
    std::int64_t createrID = 0;
    int level = 0;
    std::string name;
    std::string notice;
    int memberCount = 0;
    int contribution = 0;      // construction points toward the next level
    int todayContribution = 0; // toward the day's goal
    std::int64_t factionID = 0;
};

// A member row, or a join request (position and join time unset).
struct FactionMember {
    std::int64_t playerID = 0;
    int position = 0; // Enum_factionPositionType
    std::int64_t joinTime = 0;
    std::string playerName;
    int level = 0;
    std::int64_t totalfighting = 0;
    int totalContribution = 0;
    std::optional<std::int64_t> lastLoginTime;
    int role = 1; // 1 male, else female
};
