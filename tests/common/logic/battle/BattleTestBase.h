#pragma once

// The shared set-up of the battle rule tests: a world with one hero type (1) and one enemy
// (npc 11) that tests adjust before starting a campaign battle on checkpoint 1, plus helpers
// to read the actions it pushed.

#include "BattleWorld.h"
#include "ScriptedDraws.h"
#include "common/logic/battle/PvEBattle.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace test {

class BattleTestBase : public ::testing::Test {
protected:
    static constexpr int kHero = 1;
    static constexpr int kEnemy = 11;
    static constexpr int kAttack = 101;

    BattleTestBase() {
        // A hero that attacks at its first tick and an enemy that never gets to act.
        world.record(1, {{FvField::hp, 10000}, {FvField::atk, 1000}, {FvField::speed, 3000}});
        world.record(11, {{FvField::hp, 100000}, {FvField::def, 400}, {FvField::speed, 100000}});
        world.effect(kAttack, 1, Enum_Target::Sigle, Enum_Type::Atk);
        world.hero(kHero, 1, {.normal = {{kAttack, 10000}}});
        world.npc(kEnemy, 11, {.normal = {{kAttack, 10000}}});
        world.checkpoint(1, {{0, 0, 0, kEnemy, 0, 0}});
    }

    // Installs the world and starts checkpoint 1 (the player has cleared it, so no story).
    clsPvEBattle& start(const BattlePlayer& player, std::vector<Draw> script = {}, int checkpoint = 1) {
        world.install();
        BattlePlayer cleared = player;
        cleared.checkpointRecords[checkpoint] = {};
        battle = std::make_unique<clsPvEBattle>();
        battle->C_init(checkpoint, 7, cleared);
        draws = ScriptedDraws(std::move(script));
        battle->setDrawSource(&draws);
        return *battle;
    }
    clsPvEBattle& start(std::vector<Draw> script = {}) {
        return start(playerWith({kHero}), std::move(script));
    }

    void ticks(int count) {
        for (int i = 0; i < count; ++i) {
            battle->onTick(100);
        }
    }

    // Every action pushed so far, in order.
    std::vector<BattleAction> actions() const {
        return {battle->battleRecord().actions.begin(), battle->battleRecord().actions.end()};
    }
    // The skill actions of one cell.
    std::vector<BattleAction> castsOf(int cell) const {
        std::vector<BattleAction> casts;
        for (const BattleAction& action : battle->battleRecord().actions) {
            if (action.pos == cell && action.kind == BattleActionKind::skill) {
                casts.push_back(action);
            }
        }
        return casts;
    }
    clsBattleEntity& unit(int cell) { return *battle->getEntity(cell, {.ignoreDead = true}); }

    BattleWorld world;
    ScriptedDraws draws;
    std::unique_ptr<clsPvEBattle> battle;
};

} // namespace test
