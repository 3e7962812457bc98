/*
 * Builds battles from a BattleScenario, drives them tick by tick and converts scenarios to and
 * from JSON. startClient and startServer both pass the player through playerFor, then pick the
 * battle class by kind and initialise it, leaving the ticking to the caller. playLikeAPlayer
 * drives a battle with random presses and returns them as touches, which runClient can feed to
 * another battle made from the same scenario. Both count ticks from 1 and press before they step,
 * and that shared order is what makes touches repeatable. toJson and scenarioFromJson share key
 * names and array positions, so a change to one needs the same change in the other.
 */
#include "BattleScenario.h"

#include "common/logic/battle/PrologBattle.h"
#include "common/logic/battle/PvBBattle.h"
#include "common/logic/battle/PvDBattle.h"
#include "common/logic/battle/PvEBattle.h"
#include "common/logic/battle/PvFBattle.h"
#include "common/logic/battle/PvFbBattle.h"
#include "common/logic/battle/PvKBattle.h"
#include "common/logic/battle/PvPBattle.h"
#include "common/logic/battle/RealTimeBattle.h"
#include "common/logic/config/GameData.h"
#include "platform/host/core/Random.h"

#include <array>
#include <stdexcept>

namespace test {

namespace {

// The position of a name is the value of its ScenarioKind: toJson indexes with the enum and
// kindNamed casts the index back. A kind inserted in the enum therefore needs its name at the same
// place. Renaming an entry makes JSON that holds the former name unreadable.
constexpr std::array<const char*, 11> kKindNames = {"campaign", "story",     "trial",   "prolog",
                                                    "tower",    "worldBoss", "expel",   "clanBoss",
                                                    "keeper",   "arena",     "realTime"};

// The battle fields of a line-up entry the server computes, as the message carries them.
constexpr std::array<FvField, 21> kFighterFields = {FvField::hp,
                                                    FvField::hpPc,
                                                    FvField::atk,
                                                    FvField::atkPc,
                                                    FvField::def,
                                                    FvField::defPc,
                                                    FvField::speed,
                                                    FvField::hit,
                                                    FvField::dodge,
                                                    FvField::critical,
                                                    FvField::criticalTimes,
                                                    FvField::withstand,
                                                    FvField::anti_withstand,
                                                    FvField::anti_critiTimes,
                                                    FvField::suckHp,
                                                    FvField::refelect,
                                                    FvField::damageReduction,
                                                    FvField::damageAddition,
                                                    FvField::power,
                                                    FvField::powerSpeed,
                                                    FvField::healAddition};

// The match is exact, case included. For example, "tower" is found at index 4 and becomes the kind
// with value 4.
ScenarioKind kindNamed(const std::string& name) {
    for (std::size_t i = 0; i < kKindNames.size(); ++i) {
        if (name == kKindNames[i]) {
            return static_cast<ScenarioKind>(i);
        }
    }
    throw std::invalid_argument("unknown battle kind " + name);
}

// Turns a missing row into an exception that carries the id, so that S_init gets a real row. The
// result refers to the table's own row and must not outlive it.
template <class Row>
const Row& required(const RowTable<Row>& table, int id) {
    const Row* row = table.find(id);
    if (row == nullptr) {
        throw std::invalid_argument("no row " + std::to_string(id));
    }
    return *row;
}

// The story kind is the campaign kind on a checkpoint the player has not cleared.
BattlePlayer playerFor(const BattleScenario& scenario) {
    // Works on a copy, so the scenario keeps its own checkpoint records and can be started again
    // on either side.
    BattlePlayer player = scenario.player;
    if (scenario.kind == ScenarioKind::story || scenario.kind == ScenarioKind::prolog) {
        // Erasing a stage that has no record does nothing, so this holds whether or not the
        // scenario listed it.
        player.checkpointRecords.erase(scenario.stage);
    } else if (scenario.kind == ScenarioKind::campaign || scenario.kind == ScenarioKind::trial) {
        // The presence of the key marks the stage as cleared. An empty record replaces whatever
        // the scenario held for that stage, while records of other stages stay.
        player.checkpointRecords[scenario.stage] = {};
    }
    return player;
}

} // namespace

// The kinds accepted here must stay the same as the cases of startServer, which throws for the
// rest: prolog, worldBoss, clanBoss, keeper and realTime.
bool isCheckedKind(ScenarioKind kind) {
    switch (kind) {
    case ScenarioKind::campaign:
    case ScenarioKind::story:
    case ScenarioKind::trial:
    case ScenarioKind::tower:
    case ScenarioKind::expel:
    case ScenarioKind::arena:
        return true;
    default:
        return false;
    }
}

std::unique_ptr<clsBattle> startClient(const BattleScenario& scenario) {
    const BattlePlayer player = playerFor(scenario);
    std::unique_ptr<clsBattle> battle;
    // Each name in kKindNames has a case here, and there is no default. A new kind needs its own
    // case, or battle stays null.
    switch (scenario.kind) {
    case ScenarioKind::campaign:
    case ScenarioKind::story:
    case ScenarioKind::trial: {
        // The C_init arguments differ from kind to kind, so each case holds the concrete type
        // until C_init has run and only then moves it into the base pointer.
        auto pve = std::make_unique<clsPvEBattle>();
        if (scenario.kind == ScenarioKind::trial) {
            // The type is set before C_init, just as startServer sets it before S_init, so both
            // sides initialise from the same state.
            pve->setType(scenario.trialType);
        }
        pve->C_init(scenario.stage, scenario.seed, player);
        battle = std::move(pve);
        break;
    }
    case ScenarioKind::prolog: {
        auto prolog = std::make_unique<clsPrologBattle>();
        prolog->C_init(scenario.stage, scenario.seed, player);
        battle = std::move(prolog);
        break;
    }
    case ScenarioKind::tower: {
        auto tower = std::make_unique<clsPvFBattle>();
        tower->C_init(scenario.stage, scenario.seed, player);
        battle = std::move(tower);
        break;
    }
    case ScenarioKind::worldBoss: {
        auto boss = std::make_unique<clsPvBBattle>();
        // The stage plays no part for this kind, nor for arena and realTime: the enemy comes from
        // the scenario's own data.
        boss->C_init(scenario.seed, scenario.worldBoss, player);
        battle = std::move(boss);
        break;
    }
    case ScenarioKind::expel: {
        auto expel = std::make_unique<clsPvDBattle>();
        expel->setBattleType(scenario.expelKind);
        expel->C_init(scenario.stage, scenario.seed, player);
        battle = std::move(expel);
        break;
    }
    case ScenarioKind::clanBoss: {
        auto boss = std::make_unique<clsPvFbBattle>();
        boss->C_init(scenario.stage, scenario.seed, scenario.factionBoss, player);
        battle = std::move(boss);
        break;
    }
    case ScenarioKind::keeper: {
        auto keeper = std::make_unique<clsPvKBattle>();
        keeper->C_init(scenario.stage, scenario.seed, player);
        battle = std::move(keeper);
        break;
    }
    case ScenarioKind::arena: {
        auto arena = std::make_unique<clsPvPBattle>();
        arena->setType(std::string(kTypeRankBattle));
        arena->C_init(scenario.opponent, scenario.seed, player);
        battle = std::move(arena);
        break;
    }
    case ScenarioKind::realTime: {
        auto realTime = std::make_unique<clsRealTimeBattle>();
        realTime->C_init(scenario.seed, scenario.realTimeEnemies, player);
        battle = std::move(realTime);
        break;
    }
    }
    // Done once after the switch, through the base class, so it covers each kind and runs on a
    // battle that is already initialised.
    if (scenario.autoSkill) {
        battle->setAutoUseSkill(true);
    }
    return battle;
}

// Takes the same scenario as startClient but goes through S_init, which is handed the config row
// itself where C_init gets the stage id. An unknown stage throws from required before S_init is
// entered.
std::unique_ptr<clsBattle> startServer(const BattleScenario& scenario) {
    const BattlePlayer player = playerFor(scenario);
    switch (scenario.kind) {
    case ScenarioKind::campaign:
    case ScenarioKind::story:
    case ScenarioKind::trial: {
        auto pve = std::make_unique<clsPvEBattle>();
        if (scenario.kind == ScenarioKind::trial) {
            pve->setType(scenario.trialType);
        }
        // The last argument is true only for story, in step with playerFor, which has just removed
        // the stage's record for that kind.
        pve->S_init(player, scenario.seed, required(g_checkpointConfig, scenario.stage),
                    scenario.kind == ScenarioKind::story);
        return pve;
    }
    case ScenarioKind::tower: {
        auto tower = std::make_unique<clsPvFBattle>();
        // Here the stage is looked up among the floors, not the checkpoints, so the same number
        // means a different row than it does for campaign.
        tower->S_init(player, scenario.seed, required(g_floorDataConfig, scenario.stage));
        return tower;
    }
    case ScenarioKind::expel: {
        auto expel = std::make_unique<clsPvDBattle>();
        expel->setBattleType(scenario.expelKind);
        expel->S_init(player, scenario.seed, required(g_checkpointConfig, scenario.stage));
        return expel;
    }
    case ScenarioKind::arena: {
        auto arena = std::make_unique<clsPvPBattle>();
        arena->setType(std::string(kTypeRankBattle));
        arena->S_init(player, scenario.opponent, scenario.seed);
        return arena;
    }
    // An exception, not a null pointer, so callers need no null check; isCheckedKind tells
    // beforehand which kinds end up here.
    default:
        throw std::invalid_argument("the server checks no claim of this kind");
    }
}

// Touches must be sorted by tick, with the first tick being 1. With touches at ticks 3, 3 and 5,
// the first two are pressed in list order before the third step and the last before the fifth.
void runClient(clsBattle& battle, const std::vector<Touch>& touches) {
    std::size_t next = 0;
    for (int tick = 1; !battle.isEnded(); ++tick) {
        // next moves only when the tick matches exactly, so a touch whose tick has already passed
        // would hold back all those behind it. Touches later than the end of the battle are simply
        // not pressed.
        for (; next < touches.size() && touches[next].tick == tick; ++next) {
            battle.onSpAtk(touches[next].cell);
        }
        battle.onTick(100);
    }
}

// The choices come from their own generator, separate from the battle, so the same choicesSeed on
// the same battle gives the same touches. A higher touchChance means more frequent presses, as it
// is the limit for a draw from value(10000).
std::vector<Touch> playLikeAPlayer(clsBattle& battle, std::uint64_t choicesSeed, int touchChance) {
    host::Random choices(choicesSeed);
    std::vector<Touch> touches;
    for (int tick = 1; !battle.isEnded(); ++tick) {
        std::vector<int> ready;
        // The list is rebuilt each tick because readiness changes as the battle goes on. A cell
        // counts only if it holds an entity whose sp is full and not disabled.
        for (int cell = 7; cell <= 12; ++cell) {
            const clsBattleEntity* hero = battle.getEntity(cell);
            if (hero != nullptr && hero->isSpFull() && !hero->isDisableSp()) {
                ready.push_back(cell);
            }
        }
        // The empty check comes first so that no number is drawn when nobody is ready. Swapping
        // the two conditions would use up extra draws and change the later choices for a given
        // seed.
        if (!ready.empty() && choices.value(10000) <= touchChance) {
            const int cell =
                ready[static_cast<std::size_t>(choices.range(1, static_cast<int>(ready.size())) - 1)];
            // Stored with the tick whose step has not run yet, which is the moment runClient
            // presses it again. There is at most one touch per tick.
            touches.push_back({tick, cell});
            battle.onSpAtk(cell);
        }
        battle.onTick(100);
    }
    return touches;
}

// Lists filled by push_back get their key with the first element, so an empty list leaves no key
// at all. New optional parts should be read with a default in scenarioFromJson.
nlohmann::json toJson(const BattleScenario& scenario) {
    nlohmann::json json;
    json["name"] = scenario.name;
    json["kind"] = kKindNames[static_cast<std::size_t>(scenario.kind)];
    json["stage"] = scenario.stage;
    json["seed"] = scenario.seed;
    nlohmann::json& player = json["player"];
    player["level"] = scenario.player.level;
    for (const LineupEntry& entry : scenario.player.team) {
        // An entry without an id is written as 0, which the reader turns back into no id, so 0
        // cannot serve as a real id. The key "postion" is spelled as the reader expects it.
        player["team"].push_back({{"id", entry.id.value_or(0)},
                                  {"type", entry.type},
                                  {"postion", entry.postion},
                                  {"level", entry.level}});
    }
    player["herocollection"] = scenario.player.herocollection;
    const LeadClassAttribute& lead = scenario.player.leadClassAttribute;
    player["leadClassAttribute"] = {lead.hp, lead.atk, lead.def};
    for (const HeroMatrixLevel& array : scenario.player.heroMatrix) {
        player["heroMatrix"].push_back({array.id, array.level});
    }
    // The map is flattened into rows of hero, type and level. A hero 5 with two pieces gives two
    // rows that both start with 5, and the reader groups them again by that first number.
    for (const auto& [heroId, pieces] : scenario.player.equipedList) {
        for (const EquipEntry& piece : pieces) {
            player["equipment"].push_back({heroId, piece.type, piece.lev});
        }
    }
    for (const auto& [heroId, treasures] : scenario.player.treasuredList) {
        for (const TreasureEntry& treasure : treasures) {
            player["treasures"].push_back({heroId, treasure.type, treasure.level});
        }
    }
    // Written only for the kind that uses it. On other kinds a value set in the scenario is
    // dropped and reads back as 0.
    if (scenario.kind == ScenarioKind::trial) {
        json["trialType"] = scenario.trialType;
    }
    if (scenario.kind == ScenarioKind::expel) {
        json["expelKind"] = scenario.expelKind;
    }
    if (scenario.kind == ScenarioKind::worldBoss) {
        const WorldBossInfo& boss = scenario.worldBoss;
        // Absent values become 0 here and come back as a present 0, not as empty.
        json["worldBoss"] = {{"deathCount", boss.deathCount.value_or(0)},
                             {"hp", boss.hp.value_or(0)},
                             {"maxHp", boss.maxHp.value_or(0)}};
    }
    // From here on the lists are written whenever they have entries, whatever the kind is.
    for (const FactionBossEntry& entry : scenario.factionBoss) {
        json["factionBoss"].push_back({entry.position, entry.hp.value_or(0), entry.maxHp.value_or(0)});
    }
    for (const PvPFighter& fighter : scenario.opponent) {
        nlohmann::json values;
        for (FvField field : kFighterFields) {
            values[std::string(fvFieldName(field))] = fighter.values.get(field);
        }
        json["opponent"].push_back({{"pos", fighter.pos}, {"type", fighter.type}, {"values", values}});
    }
    for (const RealTimeEnemy& enemy : scenario.realTimeEnemies) {
        // Made an object up front so that an enemy with no state fields is written as {} and not
        // as null.
        nlohmann::json state = nlohmann::json::object();
        enemy.state.forEach(
            [&](FvField field, double value) { state[std::string(fvFieldName(field))] = value; });
        json["realTimeEnemies"].push_back({{"cell", enemy.cell}, {"type", enemy.type}, {"state", state}});
    }
    json["autoSkill"] = scenario.autoSkill;
    // Set explicitly because the reader requires this key, even for a battle without a single
    // press.
    json["touches"] = nlohmann::json::array();
    for (const Touch& touch : scenario.touches) {
        json["touches"].push_back({touch.tick, touch.cell});
    }
    return json;
}

// Parts read with at() are required and throw when missing. Those read with value() or behind
// contains() may be absent, matching what toJson leaves out.
BattleScenario scenarioFromJson(const nlohmann::json& json) {
    BattleScenario scenario;
    scenario.name = json.at("name").get<std::string>();
    scenario.kind = kindNamed(json.at("kind").get<std::string>());
    scenario.stage = json.at("stage").get<int>();
    scenario.seed = json.at("seed").get<double>();
    const nlohmann::json& player = json.at("player");
    scenario.player.level = player.at("level").get<double>();
    for (const nlohmann::json& entry : player.at("team")) {
        const int id = entry.at("id").get<int>();
        scenario.player.team.push_back(
            LineupEntry{id != 0 ? std::optional<int>(id) : std::nullopt, entry.at("type").get<int>(),
                        entry.at("postion").get<int>(), entry.at("level").get<double>()});
    }
    scenario.player.herocollection = player.at("herocollection").get<std::set<int>>();
    const nlohmann::json& lead = player.at("leadClassAttribute");
    // Read by position in the order hp, atk, def, the same as toJson writes them.
    scenario.player.leadClassAttribute = {lead[0].get<double>(), lead[1].get<double>(),
                                          lead[2].get<double>()};
    for (const nlohmann::json& array : player.value("heroMatrix", nlohmann::json::array())) {
        scenario.player.heroMatrix.push_back({array[0].get<int>(), array[1].get<int>()});
    }
    for (const nlohmann::json& piece : player.value("equipment", nlohmann::json::array())) {
        // Indexing the map creates the hero's list at its first row, and later rows are appended,
        // so pieces keep their order in the file.
        scenario.player.equipedList[piece[0].get<int>()].push_back(
            {piece[1].get<int>(), piece[2].get<int>()});
    }
    for (const nlohmann::json& treasure : player.value("treasures", nlohmann::json::array())) {
        scenario.player.treasuredList[treasure[0].get<int>()].push_back(
            {treasure[1].get<int>(), treasure[2].get<int>()});
    }
    scenario.trialType = json.value("trialType", 0);
    scenario.expelKind = json.value("expelKind", 0);
    if (json.contains("worldBoss")) {
        const nlohmann::json& boss = json.at("worldBoss");
        scenario.worldBoss = {boss.at("deathCount").get<double>(), boss.at("hp").get<double>(),
                              boss.at("maxHp").get<double>()};
    }
    for (const nlohmann::json& entry : json.value("factionBoss", nlohmann::json::array())) {
        scenario.factionBoss.push_back({entry[0].get<int>(), entry[1].get<double>(), entry[2].get<double>()});
    }
    for (const nlohmann::json& entry : json.value("opponent", nlohmann::json::array())) {
        PvPFighter fighter;
        fighter.pos = entry.at("pos").get<int>();
        fighter.type = entry.at("type").get<int>();
        for (FvField field : kFighterFields) {
            fighter.values.set(field, entry.at("values").at(std::string(fvFieldName(field))).get<double>());
        }
        scenario.opponent.push_back(fighter);
    }
    for (const nlohmann::json& entry : json.value("realTimeEnemies", nlohmann::json::array())) {
        RealTimeEnemy enemy;
        enemy.cell = entry.at("cell").get<int>();
        enemy.type = entry.at("type").get<int>();
        for (const auto& [name, value] : entry.at("state").items()) {
            // A name that matches no field stops the load, so a renamed or mistyped field cannot
            // quietly leave the enemy with other values.
            const std::optional<FvField> field = fvFieldNamed(name);
            if (!field) {
                throw std::invalid_argument("unknown field " + name);
            }
            enemy.state.set(*field, value.get<double>());
        }
        scenario.realTimeEnemies.push_back(enemy);
    }
    scenario.autoSkill = json.at("autoSkill").get<bool>();
    for (const nlohmann::json& touch : json.at("touches")) {
        // File order is kept and nothing is sorted, so touches edited by hand must already be in
        // rising tick order for runClient.
        scenario.touches.push_back({touch[0].get<int>(), touch[1].get<int>()});
    }
    return scenario;
}

} // namespace test
