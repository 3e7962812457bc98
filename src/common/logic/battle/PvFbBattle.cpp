/*
 * Builds a one-wave fight whose enemies start at hit points given by the caller. Both entry points
 * end in setUpBoss, which stores the entries and then runs the inherited set-up; initEnemy reads
 * them through entryFor while it fills the cells. S_Check plays the battle to its end and returns
 * the result with each enemy's remaining hit points.
 */
#include "common/logic/battle/PvFbBattle.h"

#include "common/logic/battle/BattleNumbers.h"
#include "common/logic/battle/BattleSetupError.h"
#include "common/logic/battle/UnitRecipe.h"
#include "common/logic/config/GameData.h"

#include <algorithm>

void clsPvFbBattle::C_init(int bossID, double randomseed, const std::vector<FactionBossEntry>& bossInfo,
                           const BattlePlayer& player) {
    setUpBoss(Role::client, bossID, randomseed, bossInfo, player);
}

void clsPvFbBattle::S_init(const BattlePlayer& player, double seed,
                           const std::vector<FactionBossEntry>& bossInfo, int bossID) {
    setUpBoss(Role::server, bossID, seed, bossInfo, player);
}

void clsPvFbBattle::setUpBoss(Role role, int bossID, double seed,
                              const std::vector<FactionBossEntry>& bossInfo, const BattlePlayer& player) {
    const FactionBossRow* row = g_factionBossConfig.find(bossID);
    if (row == nullptr) {
        throw BattleSetupError("clan boss " + std::to_string(bossID));
    }
    // Stored before setUp, so that an initEnemy reached from there already finds this battle's
    // entries.
    bossInfo_ = bossInfo;
    setUp(role, seed, *row, player.team, player, nullptr, false);
    setHeroesAuto(true); // as the server runs it
}

std::span<const std::vector<int>> clsPvFbBattle::waveList() const {
    // One wave only: a later wave of the row is never fought.
    const std::vector<std::vector<int>>& npcs = checkpoint()->npcs;
    // For a row without waves the minimum is 0: the span is empty and initEnemy places nobody.
    return std::span<const std::vector<int>>(npcs.data(), std::min<std::size_t>(npcs.size(), 1));
}

const FactionBossEntry* clsPvFbBattle::entryFor(int cell) const {
    const FactionBossEntry* found = nullptr;
    for (const FactionBossEntry& entry : bossInfo_) {
        if (entry.position == cell) {
            found = &entry; // the last entry of a cell counts
        }
    }
    return found;
}

void clsPvFbBattle::initEnemy() {
    clearEnemies();
    const std::span<const std::vector<int>> waves = waveList();
    if (waves.empty()) {
        return;
    }
    const std::vector<int>& wave = waves.front();
    for (int cell = 1; cell <= kSideCells && static_cast<std::size_t>(cell) <= wave.size(); ++cell) {
        const int npcId = wave[static_cast<std::size_t>(cell - 1)];
        const FactionBossEntry* entry = entryFor(cell);
        // Only hit points sent as exactly 0 empty the cell; a missing entry, or one without hp,
        // leaves the unit the hit points from buildNpcUnit.
        if (npcId == 0 || (entry != nullptr && entry->hp && *entry->hp == 0)) {
            continue; // an empty cell, or a boss part already beaten
        }
        clsBattleEntity& unit = buildNpcUnit(cell, requireNpc(npcId));
        if (entry == nullptr) {
            continue;
        }
        if (entry->hp) {
            unit.state.set(FvField::hp, sentHp(*entry->hp)); // fractions kept, as the server keeps them
        }
        // Absent or below the hit points (0 from a lost field), the maximum is the hit points.
        const double hp = unit.state.get(FvField::hp);
        // With 500 hit points in the state, a sent maximum of 2000 stays 2000, while 0 or none
        // becomes 500.
        unit.state.set(FvField::maxHp, entry->maxHp ? std::max(*entry->maxHp, hp) : hp);
    }
}

FactionBossOutcome clsPvFbBattle::S_Check() {
    runToEnd();
    FactionBossOutcome outcome;
    outcome.result = *result();
    // A cell that initEnemy skipped has no unit, so it gets no entry here either.
    for (const clsBattleEntity* enemy : enemys()) {
        outcome.enemies.push_back({enemy->pos, enemy->hp(), enemy->maxHp()});
    }
    return outcome;
}
