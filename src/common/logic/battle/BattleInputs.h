#pragma once

// What a battle is built from. The client fills these from its player record and the start
// response, the server from its own player object and data, so both sides build the same
// units from the same numbers.

#include "common/logic/base/PlayerState.h"
#include "common/logic/fightingValue/FightingValue.h"
#include "common/logic/rules/Matrix.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// One partner of a line-up. Story partners have no id, so they wear nothing.
struct LineupEntry {
    std::optional<int> id;
    int type = 0;
    int postion = 0; // 1 to 6
    double level = 0;
};

// The lead hero's bonus from attribute washing.
struct LeadClassAttribute {
    double hp = 0;
    double atk = 0;
    double def = 0;

    friend bool operator==(const LeadClassAttribute&, const LeadClassAttribute&) = default;
};

// The parts of a player that the battle reads.
struct BattlePlayer {
    std::vector<LineupEntry> team;
    double level = 0; // the lead hero's level
    HeroCollection herocollection;
    LeadClassAttribute leadClassAttribute;
    std::vector<HeroMatrixLevel> heroMatrix;
    // Worn pieces and treasures by partner id.
    std::map<int, std::vector<EquipEntry>> equipedList;
    std::map<int, std::vector<TreasureEntry>> treasuredList;
    CheckpointRecords checkpointRecords;
};

// The world boss as the server sends it; absent numbers keep the boss's own.
struct WorldBossInfo {
    std::optional<double> deathCount;
    std::optional<double> hp;
    std::optional<double> maxHp;
};

// One clan-boss cell as the server sends it.
struct FactionBossEntry {
    int position = 0;
    std::optional<double> hp;
    std::optional<double> maxHp;
};

// One partner of an opponent's line-up with the final values the server computed.
struct PvPFighter {
    int pos = 0; // line-up position 1 to 6
    int type = 0;
    FightingValue values;
};

// One enemy of the real-time kind.
struct RealTimeEnemy {
    int cell = 0;
    int type = 0;
    FightingValue state;
};

// The battle's `type`: absent for a campaign checkpoint, a trial's number, or a kind's name.
// Absent and a number are kept apart: a trial whose number is unknown sends no report,
// it is not taken for a campaign battle.
using BattleKindTag = std::variant<std::monostate, int, std::string>;

inline constexpr std::string_view kTypeFloorBattle = "floorBattle";
inline constexpr std::string_view kTypeBossBattle = "bossBattle";
inline constexpr std::string_view kTypeExpelBattle = "ExpelBattle";
inline constexpr std::string_view kTypeFactionBossBattle = "factionBossBattle";
inline constexpr std::string_view kTypeRob = "rob";
inline constexpr std::string_view kTypeRankBattle = "rankBattle";
inline constexpr std::string_view kTypeMineRob = "mineRob";
