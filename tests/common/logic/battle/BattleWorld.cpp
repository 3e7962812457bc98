/*
 * A test's rows are gathered in maps keyed by id, with the links between them kept as plain ids,
 * and then turned into one complete set of game data. Rows can be declared in any order and
 * adjusted through the returned references, because no id is looked up before install() runs.
 * install() fills the tables in the order of their links: records, then skills, then the units and
 * buffs that point at them. It works on copies, so the collected rows stay unlinked and the world
 * can be changed and installed again.
 */
#include "BattleWorld.h"

#include <stdexcept>
#include <string>

namespace test {

namespace {

// Copies the rows in ascending id order, since std::map iterates by key. Linking then appends to
// the copies; done on the stored rows, a second install() would add every skill twice.
template <class Row>
std::vector<Row> rowsOf(const std::map<int, Row>& byId) {
    std::vector<Row> rows;
    for (const auto& [id, row] : byId) {
        rows.push_back(row);
    }
    return rows;
}

// Id 0 means no link and gives null. An id that is missing from the table throws with its kind and
// number, so a mistyped link stops the test at install() instead of passing for an absent skill or
// record.
template <class Row>
const Row* linked(const RowTable<Row>& table, int id, const char* what) {
    if (id == 0) {
        return nullptr;
    }
    const Row* row = table.find(id);
    if (row == nullptr) {
        throw std::out_of_range(std::string("test world: no ") + what + " " + std::to_string(id));
    }
    return row;
}

} // namespace

BattleWorld::BattleWorld() = default;

// Zeroes the fields first, then sets the listed ones. The loop stops one short of kFvFieldCount,
// so the last field stays unset unless listed. A second call with the same id replaces the whole
// record.
void BattleWorld::record(int id, Fields fields) {
    FightingValue value;
    for (std::size_t i = 0; i + 1 < kFvFieldCount; ++i) {
        value.set(static_cast<FvField>(i), 0);
    }
    for (const auto& [field, number] : fields) {
        value.set(field, number);
    }
    records_[id] = value;
}

// Creates the row on first use and gives back the same one afterwards. References into a std::map
// stay valid as rows are added, so a test may hold on to the result.
SkillRow& BattleWorld::skill(int id) {
    SkillRow& row = skills_[id];
    row.id = id;
    return row;
}

// Slots count from 1 and the array from 0, so slot 3 lands in index 2. emplace() drops whatever
// effect the slot held before, but a record link set by effectRecord() is kept apart and survives.
SkillEffect& BattleWorld::effect(int skillId, int slot, Enum_Target target, int specialType) {
    std::optional<SkillEffect>& effect = skill(skillId).effects[static_cast<std::size_t>(slot - 1)];
    effect.emplace();
    effect->target = static_cast<int>(target);
    effect->type = specialType;
    effect->successRate = 10000;
    return *effect;
}

SkillEffect& BattleWorld::effect(int skillId, int slot, Enum_Target target, Enum_Type type) {
    return effect(skillId, slot, target, static_cast<int>(type));
}

// Notes the link only; it takes effect at install() if the slot holds an effect by then, and is
// ignored otherwise.
void BattleWorld::effectRecord(int skillId, int slot, int recordId) {
    effectRecords_[{skillId, slot}] = recordId;
}

// Calling this again for an id replaces the record and skills but keeps other columns the test has
// changed on the row.
HeroRow& BattleWorld::hero(int id, int recordId, UnitSkills skills) {
    HeroRow& row = heroes_[id];
    row.id = id;
    heroLinks_[id] = {recordId, std::move(skills)};
    return row;
}

// Sets type back to 1 on each call, so a test that needs another type must change it on the
// returned row afterwards.
NpcRow& BattleWorld::npc(int id, int recordId, UnitSkills skills) {
    NpcRow& row = npcs_[id];
    row.id = id;
    row.type = 1;
    npcLinks_[id] = {recordId, std::move(skills)};
    return row;
}

BuffRow& BattleWorld::buff(int id, int type, int priority, double duration, int recordId) {
    BuffRow& row = buffs_[id];
    row.id = id;
    row.type = type;
    row.priority = priority;
    row.duration = duration;
    buffRecords_[id] = recordId;
    return row;
}

CheckpointRow& BattleWorld::checkpoint(int id, std::vector<std::vector<int>> npcs) {
    CheckpointRow& row = checkpoints_[id];
    row.id = id;
    row.npcs = std::move(npcs);
    return row;
}

FloorRow& BattleWorld::floor(int id, std::vector<std::vector<int>> npcs) {
    FloorRow& row = floors_[id];
    row.id = id;
    row.npcs = std::move(npcs);
    return row;
}

FactionBossRow& BattleWorld::factionBoss(int id, std::vector<std::vector<int>> npcs) {
    FactionBossRow& row = factionBosses_[id];
    row.id = id;
    row.npcs = std::move(npcs);
    return row;
}

KeeperRow& BattleWorld::keeper(int id, std::vector<int> cards) {
    KeeperRow& row = keepers_[id];
    row.id = id;
    row.cards = std::move(cards);
    return row;
}

DialogueRow& BattleWorld::dialogue(int id, std::vector<std::vector<int>> events) {
    DialogueRow& row = dialogues_[id];
    row.id = id;
    row.event = std::move(events);
    return row;
}

void BattleWorld::install() const {
    GameData data;
    std::vector<FightingValueRow> records;
    for (const auto& [id, value] : records_) {
        records.push_back({id, value});
    }
    data.fightingValues = RowTable<FightingValueRow>(std::move(records));

    std::vector<SkillRow> skills = rowsOf(skills_);
    for (SkillRow& row : skills) {
        for (std::size_t slot = 0; slot < row.effects.size(); ++slot) {
            // The links are keyed by the 1-based slot, hence the + 1.
            auto link = effectRecords_.find({row.id, static_cast<int>(slot) + 1});
            if (row.effects[slot] && link != effectRecords_.end()) {
                row.effects[slot]->fightingValue = linked(data.fightingValues, link->second, "record");
            }
        }
    }
    data.skills = RowTable<SkillRow>(std::move(skills));

    // Serves heroes and npcs alike through their common columns. It looks skills up in
    // data.skills, so it must run after that table is filled; the pointers then lead to the
    // installed rows and not to the local copies.
    auto linkUnit = [&](UnitColumns& row, const UnitLinks& links) {
        row.fightingValue = linked(data.fightingValues, links.record, "record");
        for (const auto& [skillId, weight] : links.skills.normal) {
            row.normalSkills.push_back({linked(data.skills, skillId, "skill"), weight});
        }
        row.activeSkill = linked(data.skills, links.skills.active, "skill");
        row.bornSkill = linked(data.skills, links.skills.born, "skill");
        row.deadSkill = linked(data.skills, links.skills.dead, "skill");
        for (int skillId : links.skills.passive) {
            row.passiveSkills.push_back(linked(data.skills, skillId, "skill"));
        }
    };
    std::vector<HeroRow> heroes = rowsOf(heroes_);
    for (HeroRow& row : heroes) {
        linkUnit(row, heroLinks_.at(row.id));
    }
    data.heroes = RowTable<HeroRow>(std::move(heroes));
    std::vector<NpcRow> npcs = rowsOf(npcs_);
    for (NpcRow& row : npcs) {
        linkUnit(row, npcLinks_.at(row.id));
    }
    data.npcs = RowTable<NpcRow>(std::move(npcs));

    std::vector<BuffRow> buffs = rowsOf(buffs_);
    for (BuffRow& row : buffs) {
        row.fightingValue = linked(data.fightingValues, buffRecords_.at(row.id), "record");
    }
    data.buffs = RowTable<BuffRow>(std::move(buffs));
    data.checkpoints = RowTable<CheckpointRow>(rowsOf(checkpoints_));
    data.floors = RowTable<FloorRow>(rowsOf(floors_));
    data.factionBosses = RowTable<FactionBossRow>(rowsOf(factionBosses_));
    data.keepers = RowTable<KeeperRow>(rowsOf(keepers_));
    data.dialogues = RowTable<DialogueRow>(rowsOf(dialogues_));
    setGameData(std::move(data));
}

// A 0 moves the position on without adding an entry: {5, 0, 7} gives type 5 at position 1 and type
// 7 at position 3. Each entry's id equals its position, so ids are unique even when a type
// repeats.
std::vector<LineupEntry> lineupOf(std::initializer_list<int> types, double level) {
    std::vector<LineupEntry> lineup;
    int position = 0;
    for (int type : types) {
        ++position;
        if (type != 0) {
            lineup.push_back(LineupEntry{position, type, position, level});
        }
    }
    return lineup;
}

BattlePlayer playerWith(std::initializer_list<int> types, double level) {
    BattlePlayer player;
    player.team = lineupOf(types, level);
    player.level = level;
    return player;
}

} // namespace test
