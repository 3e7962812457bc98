/*
 * Computes the world boss's attributes in one pass: findBoss picks its row, the values of npcGroup
 * for the level are added to the row's own, and the percentage bonuses are folded in as parts of
 * 10000. The tables are only read and must be loaded first.
 */
#include "common/logic/checkpoint/WorldBoss.h"

#include "common/base/Convert.h"
#include "common/logic/config/GameData.h"
#include "common/logic/group/Growth.h"
#include "platform/host/core/Log.h"

#include <limits>

namespace {

constexpr int kBossNpcType = 3;

const NpcRow* findBoss() {
    const CheckpointRow* checkpoint = g_checkpointConfig.find(kWorldBossCheckpoint);
    if (checkpoint == nullptr || checkpoint->npcs.empty()) {
        return nullptr;
    }
    for (int npcId : checkpoint->npcs.front()) {
        // A cell with id 0 or an unknown id is passed over and the search goes on.
        const NpcRow* npc = npcId != 0 ? g_npcDataConfig.find(npcId) : nullptr;
        if (npc != nullptr && npc->type == kBossNpcType) {
            return npc;
        }
    }
    return nullptr;
}

} // namespace

std::optional<FightingValue> getWorldBossState(std::optional<double> level) {
    const NpcRow* boss = findBoss();
    if (boss == nullptr) {
        host::logLine("找不到世界BOSS数据");
        return std::nullopt;
    }
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    FightingValue state = fightingValue_add(boss->fightingValue->value, npcGroup(*boss, level));
    const FightingValue base = state;
    // With hp 5000 and hpPc 2000 this gives 5000 * 12000 / 10000 = 6000; a negative total becomes
    // 0.
    double hp =
        toint(clamp(0, kInfinity, (state.get(FvField::hp) * (10000 + state.get(FvField::hpPc))) / 10000));
    state.set(FvField::hp, hp);
    state.set(FvField::atk,
              toint(state.get(FvField::atk) +
                    clamp(0, kInfinity, (base.get(FvField::atk) * state.get(FvField::atkPc)) / 10000)));
    state.set(FvField::def,
              toint(state.get(FvField::def) +
                    clamp(0, kInfinity, (base.get(FvField::def) * state.get(FvField::defPc)) / 10000)));
    // Cleared because both are now part of atk and def, and a later fold would count them twice.
    state.set(FvField::atkPc, 0);
    state.set(FvField::defPc, 0);
    state.set(FvField::maxHp, hp);
    return state;
}
