#pragma once

// Game data for battle tests, written in code: records, skills, units, buffs and stages with
// their links given by id. install() links them and makes them the program's game data, so a
// test states exactly the numbers its expected values come from.

#include "common/logic/battle/BattleEnums.h"
#include "common/logic/battle/BattleInputs.h"
#include "common/logic/config/GameData.h"

#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

namespace test {

using Fields = std::initializer_list<std::pair<FvField, double>>;

// The skills of a unit, by skill id (0 none).
struct UnitSkills {
    std::vector<std::pair<int, double>> normal{}; // (skill id, weight)
    int active = 0;
    int born = 0;
    int dead = 0;
    std::vector<int> passive{};
};

class BattleWorld {
public:
    BattleWorld();

    // A record with every field present (0 unless given), as table rows have them.
    void record(int id, Fields fields);
    // An effect in slot 1 to 3 of a skill (the skill is created on first use); success 10000.
    SkillEffect& effect(int skillId, int slot, Enum_Target target, Enum_Type type);
    SkillEffect& effect(int skillId, int slot, Enum_Target target, int specialType);
    void effectRecord(int skillId, int slot, int recordId);
    SkillRow& skill(int id);
    HeroRow& hero(int id, int recordId, UnitSkills skills);
    NpcRow& npc(int id, int recordId, UnitSkills skills);
    BuffRow& buff(int id, int type, int priority, double duration, int recordId);
    CheckpointRow& checkpoint(int id, std::vector<std::vector<int>> npcs);
    FloorRow& floor(int id, std::vector<std::vector<int>> npcs);
    FactionBossRow& factionBoss(int id, std::vector<std::vector<int>> npcs);
    KeeperRow& keeper(int id, std::vector<int> cards);
    DialogueRow& dialogue(int id, std::vector<std::vector<int>> events);

    void install() const;

private:
    struct UnitLinks {
        int record = 0;
        UnitSkills skills;
    };

    std::map<int, FightingValue> records_;
    std::map<int, SkillRow> skills_;
    std::map<std::pair<int, int>, int> effectRecords_;
    std::map<int, HeroRow> heroes_;
    std::map<int, NpcRow> npcs_;
    std::map<int, UnitLinks> heroLinks_;
    std::map<int, UnitLinks> npcLinks_;
    std::map<int, BuffRow> buffs_;
    std::map<int, int> buffRecords_;
    std::map<int, CheckpointRow> checkpoints_;
    std::map<int, FloorRow> floors_;
    std::map<int, FactionBossRow> factionBosses_;
    std::map<int, KeeperRow> keepers_;
    std::map<int, DialogueRow> dialogues_;
};

// A line-up of partner types at positions 1, 2, ... in order (0 leaves a position empty).
std::vector<LineupEntry> lineupOf(std::initializer_list<int> types, double level = 1);
BattlePlayer playerWith(std::initializer_list<int> types, double level = 1);

} // namespace test
