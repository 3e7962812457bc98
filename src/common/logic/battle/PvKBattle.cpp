/*
 * Sets up a battle against the hero cards of a keeper row, grown to a given level. Each entry
 * point checks the keeper first, then calls begin, places the heroes, places the enemies and makes
 * the heroes automatic. The private initEnemy also writes the keeper's id and level into the
 * battle record, which is what C_Replay reads to build the same enemies again.
 */
#include "common/logic/battle/PvKBattle.h"

#include "common/logic/battle/BattleSetupError.h"
#include "common/logic/battle/UnitRecipe.h"
#include "common/logic/config/GameData.h"
#include "common/logic/group/Growth.h"

const KeeperRow& clsPvKBattle::findKeeper(int keeperID) {
    const KeeperRow* keeper = g_keeperDataConfig.find(keeperID);
    if (keeper == nullptr) {
        throw BattleSetupError("keeper " + std::to_string(keeperID));
    }
    // The cards are checked here, ahead of begin, so an unknown hero type throws before the battle
    // has been touched.
    for (int type : keeper->cards) {
        if (type != 0) {
            requireHero(type);
        }
    }
    return *keeper;
}

void clsPvKBattle::C_init(int keeperID, double randomseed, const BattlePlayer& player) {
    const KeeperRow& keeper = findKeeper(keeperID);
    begin(Role::client, randomseed, false);
    initHero(player.team, player, nullptr);
    initEnemy(keeper, player.level);
    setHeroesAuto(true);
}

void clsPvKBattle::C_Replay(const BattleRecord& record, const BattlePlayer& player) {
    const KeeperRow& keeper = findKeeper(record.keeperID.value_or(0));
    std::vector<LineupEntry> lineup;
    for (const SavedHeroState& saved : record.herosStates) {
        lineup.push_back(LineupEntry{std::nullopt, saved.type, saved.pos, 0});
    }
    begin(Role::client, record.seed, true);
    initHero(lineup, player, &record.herosStates);
    // The recorded level, so that the replay is the battle it replays even after the player
    // has gained levels; an old record without one takes the player's current level.
    initEnemy(keeper, record.keeperLevel.value_or(player.level));
    setHeroesAuto(true);
}

void clsPvKBattle::S_init(const BattlePlayer& player, int keeperID, double seed) {
    const KeeperRow& keeper = findKeeper(keeperID);
    begin(Role::server, seed, false);
    initHero(player.team, player, nullptr);
    initEnemy(keeper, player.level);
    setHeroesAuto(true);
}

void clsPvKBattle::initEnemy(const KeeperRow& keeper, double level) {
    // Points at the config row and owns nothing, so the row has to outlive the battle.
    keeper_ = &keeper;
    clearEnemies();
    for (int cell = 1; cell <= kSideCells && static_cast<std::size_t>(cell) <= keeper.cards.size(); ++cell) {
        const int type = keeper.cards[static_cast<std::size_t>(cell - 1)];
        if (type == 0) {
            continue;
        }
        const HeroRow& row = requireHero(type);
        clsBattleEntity& unit = placeUnit(cell, row);
        unit.heroConfig = &row;
        unit.type = type;
        unit.postion = cell;
        unit.haloKey = cell;
        FightingValue state = fightingValue_add(row.fightingValue->value, heroGroup(row, level));
        // Copied after growth but before the passives: attack and defence percentages then count
        // on the grown values, not on flat bonuses the passives add.
        const FightingValue base = state;
        applyPassives(state, row, enemyHalos(), cell);
        foldEnemyPercentages(state, base);
        unit.state = state;
        // Reads speed and power from unit.state, so the finished state must be assigned first.
        startCountdownAndRage(unit);
        unit.isAuto = true;
        fillMissingRuntimeFields(unit.state);
        appendEnemy(unit);
    }
    battleRecord_.keeperID = keeper.id;
    battleRecord_.keeperLevel = level;
    // Runs after the loop because the halo table and the enemy list are complete only then.
    addHalos(enemyHalos(), enemys());
}
