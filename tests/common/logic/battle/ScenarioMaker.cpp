/*
 * Makes up a battle scenario of a requested kind from a seed, picking stages, units and items out
 * of the loaded game data, which must therefore be in place first. All choices come from one Dice
 * in a fixed order: battle seed, stage, player, what the kind needs, and last the auto-skill flag.
 * The same seed and data thus give the same scenario, while adding, removing or moving a draw
 * changes the ones after it. Touches are left empty.
 */
#include "ScenarioMaker.h"

#include "common/logic/battle/PrologBattle.h"
#include "common/logic/battle/PvBBattle.h"
#include "common/logic/battle/PvEBattle.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "common/logic/group/Growth.h"
#include "platform/host/core/Random.h"

#include <algorithm>
#include <stdexcept>

namespace test {

namespace {

// The single source of chance for a scenario. It is passed by reference throughout, because a copy
// would repeat the same draws.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : random_(seed) {}

    int between(int lo, int hi) { return random_.range(lo, hi); }
    // True for outOf100 of the 100 equally likely numbers, so 0 never succeeds and 100 always
    // does.
    bool chance(int outOf100) { return random_.range(1, 100) <= outOf100; }
    // Throws on an empty list, which happens when a table has no row that fits. The result refers
    // into the list, so a caller passing a temporary must copy it within the same statement, as
    // stageFor() does by returning an int.
    template <class T>
    const T& oneOf(const std::vector<T>& items) {
        if (items.empty()) {
            throw std::runtime_error("the shipped data has nothing to pick from");
        }
        return items[static_cast<std::size_t>(between(1, static_cast<int>(items.size())) - 1)];
    }
    // One of the items at random, taken out, so the next draw picks among the rest.
    int takeOneOf(std::vector<int>& items) {
        // The list must not be empty. The callers draw at most six times from six numbers.
        const auto at = items.begin() + (between(1, static_cast<int>(items.size())) - 1);
        const int item = *at;
        items.erase(at);
        return item;
    }

private:
    host::Random random_;
};

// Gives the ids in table order, so reordering a table's rows changes which one a given draw picks.
template <class Row, class Keep>
std::vector<int> idsOf(const RowTable<Row>& table, Keep&& keep) {
    std::vector<int> ids;
    for (const Row& row : table) {
        if (keep(row)) {
            ids.push_back(row.id);
        }
    }
    return ids;
}

std::vector<int> partnerTypes() {
    std::vector<int> types;
    for (const HeroRow* row : g_heroCollectionData) {
        types.push_back(row->id);
    }
    return types;
}

// Keeps only the lead types that the hero table knows, so the result can be empty; makePlayer()
// then picks partners only.
std::vector<int> leadTypes() {
    std::vector<int> types;
    for (int type : VAR_LEAD_HERO) {
        if (g_heroConfig.contains(type)) {
            types.push_back(type);
        }
    }
    return types;
}

// One to six partners at distinct positions, the lead hero among them more often than not,
// with levels, worn items, formation arrays and a collection.
BattlePlayer makePlayer(Dice& dice) {
    BattlePlayer player;
    player.level = dice.between(5, 99);
    std::vector<int> positions = {1, 2, 3, 4, 5, 6};
    const int count = dice.between(1, 6);
    const std::vector<int> partners = partnerTypes();
    const std::vector<int> leads = leadTypes();
    const std::vector<int> pieces = idsOf(g_equipDataConfig, [](const EquipmentRow&) { return true; });
    const std::vector<int> treasures = idsOf(g_treasureDataConfig, [](const TreasureRow&) { return true; });
    for (int i = 0; i < count; ++i) {
        const int position = dice.takeOneOf(positions);
        // Only the first entry can be the lead, in 70 of 100 cases. The conditions short-circuit,
        // so the chance is drawn for that entry alone, and not at all without lead types.
        const bool lead = i == 0 && !leads.empty() && dice.chance(70);
        const int type = lead ? dice.oneOf(leads) : dice.oneOf(partners);
        // Worn items are filed under this id and not under the type, because two entries may be of
        // the same type.
        const int id = 1000 + i;
        // The lead shares the player's level and partners never exceed it.
        const double level = lead ? player.level : dice.between(1, static_cast<int>(player.level));
        player.team.push_back(LineupEntry{id, type, position, level});
        if (dice.chance(50)) {
            // The number of pieces is drawn once, as the loop starts. The same piece may come up
            // more than once.
            for (int n = dice.between(1, 4); n > 0; --n) {
                // Values in braces are evaluated left to right, so the piece is always drawn
                // before its level. Arguments in parentheses have no such order, and the scenario
                // could then differ between compilers.
                player.equipedList[id].push_back({dice.oneOf(pieces), dice.between(0, 60)});
            }
        }
        if (dice.chance(30)) {
            player.treasuredList[id].push_back({dice.oneOf(treasures), dice.between(0, 20)});
        }
    }
    for (int array = 1; array <= 7; ++array) {
        if (dice.chance(40)) {
            player.heroMatrix.push_back({array, dice.between(1, 10)});
        }
    }
    // The collection is drawn independently of the team, so a fielded partner may be missing from
    // it.
    for (int type : partners) {
        if (dice.chance(40)) {
            player.herocollection.insert(type);
        }
    }
    player.leadClassAttribute = {static_cast<double>(dice.between(0, 3000)),
                                 static_cast<double>(dice.between(0, 600)),
                                 static_cast<double>(dice.between(0, 400))};
    return player;
}

// A partner's record grown to a level, as the server computes it.
FightingValue grownPartner(int type, double level) {
    const HeroRow& row = *g_heroConfig.find(type);
    return fightingValue_add(row.fightingValue->value, heroGroup(row, level));
}

// An opponent's line-up as the server would send it: partners at a level, values folded.
std::vector<PvPFighter> makeOpponent(Dice& dice) {
    std::vector<PvPFighter> lineup;
    std::vector<int> positions = {1, 2, 3, 4, 5, 6};
    const std::vector<int> partners = partnerTypes();
    for (int count = dice.between(1, 6); count > 0; --count) {
        PvPFighter fighter;
        fighter.pos = dice.takeOneOf(positions);
        fighter.type = dice.oneOf(partners);
        const FightingValue state = grownPartner(fighter.type, dice.between(1, 99));
        state.forEach([&](FvField field, double value) {
            // These three fields are left unset in the fighter's values. makeRealTimeEnemies()
            // differs here, as it keeps the complete record.
            if (field != FvField::flags && field != FvField::ImmuneFlags && field != FvField::poisoning) {
                fighter.values.set(field, value);
            }
        });
        lineup.push_back(fighter);
    }
    return lineup;
}

// The real-time kind's enemies: partners in cells 1 to 6 with their complete grown records,
// listed in no particular cell order.
std::vector<RealTimeEnemy> makeRealTimeEnemies(Dice& dice) {
    std::vector<RealTimeEnemy> enemies;
    std::vector<int> cells = {1, 2, 3, 4, 5, 6};
    const std::vector<int> partners = partnerTypes();
    for (int count = dice.between(1, 6); count > 0; --count) {
        RealTimeEnemy enemy;
        enemy.cell = dice.takeOneOf(cells);
        enemy.type = dice.oneOf(partners);
        enemy.state = grownPartner(enemy.type, dice.between(1, 99));
        enemies.push_back(enemy);
    }
    return enemies;
}

// Kinds with a table of stages draw from its rows, others from a fixed list or a single constant.
// Arena and real-time battles have no stage and get 0 without a draw.
int stageFor(ScenarioKind kind, Dice& dice) {
    switch (kind) {
    case ScenarioKind::campaign:
        // The chapters' checkpoints, and now and then a drill ground (every enemy cell taken).
        if (dice.chance(20)) {
            return dice.oneOf(std::vector<int>{2100, 2101});
        }
        return dice.oneOf(idsOf(g_checkpointConfig, [](const CheckpointRow& row) { return row.mapID >= 1; }));
    case ScenarioKind::story:
        return dice.oneOf(idsOf(g_checkpointConfig, [](const CheckpointRow& row) {
            // The prolog's checkpoint is left out because it has a kind of its own.
            return row.id != kPrologCheckpoint && hasStoryWave(row);
        }));
    case ScenarioKind::trial:
        return dice.oneOf(std::vector<int>{2000, 2001, 2002, 2010, 2011, 2012});
    case ScenarioKind::prolog:
        return kPrologCheckpoint;
    case ScenarioKind::tower:
        return dice.oneOf(idsOf(g_floorDataConfig, [](const FloorRow&) { return true; }));
    case ScenarioKind::worldBoss:
        return kWorldBossBattleCheckpoint;
    case ScenarioKind::expel:
        return dice.oneOf(std::vector<int>{1001, 1002});
    case ScenarioKind::clanBoss:
        return dice.oneOf(idsOf(g_factionBossConfig, [](const FactionBossRow&) { return true; }));
    case ScenarioKind::keeper:
        return dice.oneOf(idsOf(g_keeperDataConfig, [](const KeeperRow&) { return true; }));
    case ScenarioKind::arena:
    case ScenarioKind::realTime:
        return 0;
    }
    return 0;
}

} // namespace

// The seed given here drives the choices only. The battle gets its own seed, drawn first, and that
// is the one shown in the name.
BattleScenario makeScenario(ScenarioKind kind, std::uint64_t seed) {
    Dice dice(seed);
    BattleScenario scenario;
    scenario.kind = kind;
    scenario.seed = dice.between(1, 2000000000);
    scenario.stage = stageFor(kind, dice);
    scenario.player = makePlayer(dice);
    if (kind == ScenarioKind::prolog) {
        // The prolog has a fixed seed. It replaces the drawn one after the fact, so the draws for
        // the player don't shift.
        scenario.seed = kPrologSeed;
    }
    if (kind == ScenarioKind::trial) {
        scenario.trialType = dice.between(1, 2);
    }
    if (kind == ScenarioKind::expel) {
        scenario.expelKind = dice.between(1, 3);
    }
    if (kind == ScenarioKind::worldBoss) {
        // The maximum is drawn first because the current value is a share of it: 200000 with a
        // draw of 50 gives 100000. It lies between 20 and 100 percent, so this boss never starts
        // at zero.
        const double maxHp = dice.between(50000, 400000);
        scenario.worldBoss = {static_cast<double>(dice.between(0, 30)), maxHp * dice.between(20, 100) / 100,
                              maxHp};
    }
    if (kind == ScenarioKind::clanBoss) {
        // Each cell is filled with even chance, so the list may also stay empty. In 15 of 100
        // cases a listed boss has 0 left, and otherwise 10 to 100 percent of its maximum.
        for (int cell = 1; cell <= 6; ++cell) {
            if (dice.chance(50)) {
                const double maxHp = dice.between(20000, 200000);
                scenario.factionBoss.push_back(
                    {cell, dice.chance(15) ? 0 : maxHp * dice.between(10, 100) / 100, maxHp});
            }
        }
    }
    if (kind == ScenarioKind::arena) {
        scenario.opponent = makeOpponent(dice);
    }
    if (kind == ScenarioKind::realTime) {
        scenario.realTimeEnemies = makeRealTimeEnemies(dice);
    }
    scenario.autoSkill = dice.chance(30);
    // Kinds without a stage are named by their kind, the rest by stage number, as in "stage 2100
    // seed 12345". The cast prints the seed without decimals.
    const std::string side = kind == ScenarioKind::arena      ? "arena"
                             : kind == ScenarioKind::realTime ? "real time"
                                                              : "stage " + std::to_string(scenario.stage);
    scenario.name = side + " seed " + std::to_string(static_cast<long long>(scenario.seed));
    return scenario;
}

} // namespace test
