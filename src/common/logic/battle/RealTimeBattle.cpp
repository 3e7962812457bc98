/*
 * Sets up a battle whose enemies come with full states, adding only their passives. C_init places
 * heroes and enemies in one go, while S_Init places the heroes alone and leaves the public
 * initEnemy to its caller.
 */
#include "common/logic/battle/RealTimeBattle.h"

#include "common/logic/battle/BattleSetupError.h"
#include "common/logic/battle/UnitRecipe.h"
#include "common/logic/config/GameData.h"

#include <string>

void clsRealTimeBattle::S_Init(const BattlePlayer& player, double seed) {
    begin(Role::server, seed, false);
    initHero(player.team, player, nullptr);
}

void clsRealTimeBattle::C_init(double randomseed, const std::vector<RealTimeEnemy>& enemies,
                               const BattlePlayer& player) {
    begin(Role::client, randomseed, false);
    initHero(player.team, player, nullptr);
    initEnemy(enemies);
}

void clsRealTimeBattle::initEnemy(const std::vector<RealTimeEnemy>& enemies) {
    clearEnemies();
    for (const RealTimeEnemy& enemy : enemies) {
        if (enemy.cell < 1 || enemy.cell > kSideCells) {
            throw BattleSetupError("enemy cell " + std::to_string(enemy.cell) + " is off the field");
        }
        // Enemies placed earlier in this loop are found here, so a repeated cell throws, with the
        // earlier ones already on the field.
        if (getEntity(enemy.cell, {.ignoreDead = true}) != nullptr) {
            throw BattleSetupError("two enemies in cell " + std::to_string(enemy.cell));
        }
        const HeroRow* row = &requireHero(enemy.type);
        clsBattleEntity& unit = placeUnit(enemy.cell, *row);
        unit.heroConfig = row;
        unit.type = enemy.type;
        unit.state = enemy.state;
        applyPassives(unit.state, *row, enemyHalos(), enemy.cell);
        // Taken after the passives, so hit points they add count in the maximum too; the countdown
        // below likewise sees their speed.
        unit.state.set(FvField::maxHp, unit.state.get(FvField::hp));
        startCountdownAndRage(unit);
        unit.isAuto = true;
        unit.postion = enemy.cell;
        unit.haloKey = enemy.cell;
        fillMissingRuntimeFields(unit.state);
        appendEnemy(unit);
    }
}
