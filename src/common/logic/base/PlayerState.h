#pragma once

// The parts of a player's state that the shared rules read. The client fills them from its
// player record and the server from its own player object, so both run the same rules.

#include <map>
#include <optional>
#include <set>
#include <vector>

// One cleared checkpoint; a checkpoint without a record has not been cleared.
struct CheckpointRecord {
    int counts = 0;    // attempts used today
    int stars = 0;     // best grade, 0 to 3
    int buycounts = 0; // attempts bought today
};

using CheckpointRecords = std::map<int, CheckpointRecord>;

// The partner types collected so far.
using HeroCollection = std::set<int>;

// A task record: the daily one (`dailyTaskRecord`) or the normal one
// (`experienceTaskRecord`, which also lists the checkpoints that count for tasks).
struct TaskRecord {
    double normalBattle = 0;
    double eliteBattle = 0;
    double snatch = 0;
    double pveBattle = 0;
    double goldConvert = 0;
    double gemRecruit = 0;
    double decompose = 0;
    double strengthen = 0;
    double rechargeMonth = 0;
    double expelPiXiu = 0;
    double gainTreasureExp = 0;
    double gainExpDan = 0;
    std::vector<int> complete; // task ids completed and claimed
    std::vector<int> checkpoint;
};

// What the normal-task rules ask of a player.
class TaskPlayer {
public:
    virtual ~TaskPlayer() = default;

    // The player's level: the lead hero's.
    virtual int level() const = 0;
    // The lead hero's partner type, when the line-up has one.
    virtual std::optional<int> leadHeroType() const = 0;
    virtual bool hasCollected(int heroType) const = 0;
    virtual bool firstRecharge() const = 0;
    // True once the account is bound to a name (no longer a guest).
    virtual bool isBoundAccount() const = 0;
};

// A worn equipment piece and a worn treasure, as getEquipAddition reads them.
struct EquipEntry {
    int type = 0;
    int lev = 0;
};

struct TreasureEntry {
    int type = 0;
    int level = 0;
};
