/*
 * Sets up a battle against a line-up whose fighting values arrive ready-made, live or from a
 * record. The entry points call begin, place the heroes, then the opponents through initEnemy, and
 * switch the heroes to automatic. initEnemy stores the line-up in the battle record, where
 * C_Replay finds it again as targetState. S_Check either tests a claim or simply runs the battle.
 */
#include "common/logic/battle/PvPBattle.h"

#include "common/logic/battle/BattleSetupError.h"
#include "common/logic/battle/UnitRecipe.h"
#include "common/logic/config/GameData.h"

#include <string>

int opponentCell(int position) {
    // Position 1 gives cell 4 and position 5 gives cell 2; from 1 to 6 no two positions share a
    // cell, which the duplicate test in initEnemy relies on.
    return position > 3 ? position - 3 : position + 3;
}

void clsPvPBattle::C_init(const std::vector<PvPFighter>& lineup, double randomseed,
                          const BattlePlayer& player) {
    begin(Role::client, randomseed, false);
    initHero(player.team, player, nullptr);
    initEnemy(lineup);
    setHeroesAuto(true);
}

void clsPvPBattle::C_Replay(const BattleRecord& record) {
    std::vector<LineupEntry> lineup;
    for (const SavedHeroState& saved : record.herosStates) {
        lineup.push_back(LineupEntry{std::nullopt, saved.type, saved.pos, 0});
    }
    begin(Role::client, record.seed, true);
    initHero(lineup, BattlePlayer{}, &record.herosStates);
    // A record without targetState yields an empty line-up, hence a field without opponents.
    initEnemy(record.targetState.value_or(std::vector<PvPFighter>{}));
    // As the server fought it: every hero automatic, no presses.
    setHeroesAuto(true);
}

void clsPvPBattle::S_init(const BattlePlayer& player, const std::vector<PvPFighter>& lineup, double seed) {
    begin(Role::server, seed, false);
    initHero(player.team, player, nullptr);
    initEnemy(lineup);
    setHeroesAuto(true);
}

void clsPvPBattle::initEnemy(const std::vector<PvPFighter>& lineup) {
    clearEnemies();
    for (const PvPFighter& fighter : lineup) {
        if (fighter.pos < 1 || fighter.pos > kSideCells) {
            throw BattleSetupError("opponent position " + std::to_string(fighter.pos) + " is off the field");
        }
        const int cell = opponentCell(fighter.pos);
        if (getEntity(cell, {.ignoreDead = true}) != nullptr) {
            throw BattleSetupError("two opponents at position " + std::to_string(fighter.pos));
        }
        const HeroRow* row = &requireHero(fighter.type);
        clsBattleEntity& unit = placeUnit(cell, *row);
        unit.heroConfig = row;
        unit.type = fighter.type;
        // The server's values as they come: no growth, items or percentage folding.
        FightingValue state = fighter.values;
        state.set(FvField::flags, 0);
        state.set(FvField::poisoning, 0);
        // Whatever maximum was sent is replaced, so an opponent starts at full hit points.
        state.set(FvField::maxHp, state.get(FvField::hp));
        unit.state = state;
        // Placed before applyPassives, so the countdown and rage come from the sent speed and
        // power, without passive bonuses.
        startCountdownAndRage(unit);
        // The halo is keyed by the line-up position, which is also where its death removes it.
        applyPassives(unit.state, *row, enemyHalos(), fighter.pos);
        unit.haloKey = fighter.pos;
        unit.isAuto = true;
        unit.postion = cell;
        fillMissingRuntimeFields(unit.state);
        appendEnemy(unit); // enemies act in line-up order
    }
    battleRecord_.targetState = lineup;
    addHalos(enemyHalos(), enemys());
}

CheckOutcome clsPvPBattle::S_Check(const std::optional<BattleClaim>& claim) {
    CheckOutcome outcome;
    if (claim) {
        // The class name is needed: a plain S_Check(*claim) would wrap the claim in an optional
        // again and call this same method without end.
        outcome = clsBattle::S_Check(*claim);
    } else {
        runToEnd();
        outcome.verdict = CheckVerdict::passed;
        // A run that ends without a result is reported as 0.
        outcome.result = result() ? static_cast<int>(*result()) : 0;
        outcome.time = curTime();
    }
    if (outcome.verdict != CheckVerdict::refused) {
        keepRecord();
    }
    return outcome;
}
