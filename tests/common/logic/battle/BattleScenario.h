#pragma once

// A battle as the corpus and the claim checks keep it: its kind, stage, seed, the player's
// side, the other side where the server sends it, and the player's touches. Running a
// scenario builds the battle kind the way its start handler does and ticks it with the
// touches; the server's side builds the same battle from the same inputs to check a claim.

#include "common/logic/battle/Battle.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace test {

enum class ScenarioKind {
    campaign,
    story,
    trial,
    prolog,
    tower,
    worldBoss,
    expel,
    clanBoss,
    keeper,
    arena,
    realTime
};

// A touch on a hero's skill button, made before the given tick (1 for the first).
struct Touch {
    int tick = 0;
    int cell = 0;

    friend bool operator==(const Touch&, const Touch&) = default;
};

struct BattleScenario {
    std::string name;
    ScenarioKind kind = ScenarioKind::campaign;
    int stage = 0; // checkpoint, floor, clan boss or keeper id
    double seed = 0;
    BattlePlayer player;
    int trialType = 0; // trials: 1 or 2
    int expelKind = 0;
    WorldBossInfo worldBoss;
    std::vector<FactionBossEntry> factionBoss;
    std::vector<PvPFighter> opponent;
    std::vector<RealTimeEnemy> realTimeEnemies;
    bool autoSkill = false;
    std::vector<Touch> touches;
};

// Kinds whose claim the server checks.
bool isCheckedKind(ScenarioKind kind);

// The client's battle, set up as its start handler does (not yet ticked).
std::unique_ptr<clsBattle> startClient(const BattleScenario& scenario);
// Ticks to the end, touching as the scenario says.
void runClient(clsBattle& battle, const std::vector<Touch>& touches);
// The server's battle for a claim of a checked kind, set up from the same inputs.
std::unique_ptr<clsBattle> startServer(const BattleScenario& scenario);

// Ticks to the end like a player: before each tick, with the given chance in 1/10000, touches
// a random hero whose gauge is full. Gives the touches made.
std::vector<Touch> playLikeAPlayer(clsBattle& battle, std::uint64_t choicesSeed, int touchChance);

nlohmann::json toJson(const BattleScenario& scenario);
BattleScenario scenarioFromJson(const nlohmann::json& json);

} // namespace test
