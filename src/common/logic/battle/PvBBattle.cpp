#include "common/logic/battle/PvBBattle.h"

#include "common/base/Convert.h"
#include "common/logic/battle/BattleNumbers.h"
#include "common/logic/battle/BattleSetupError.h"
#include "common/logic/checkpoint/WorldBoss.h"
#include "common/logic/config/GameData.h"
#include "common/logic/rules/BossLevel.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int kBossNpcType = 3;

} // namespace

void clsPvBBattle::C_init(double randomseed, const WorldBossInfo& bossInfo, const BattlePlayer& player) {
    setUpBoss(Role::client, randomseed, bossInfo, player);
}

void clsPvBBattle::S_init(const BattlePlayer& player, double seed, const WorldBossInfo& bossInfo) {
    setUpBoss(Role::server, seed, bossInfo, player);
}

void clsPvBBattle::setUpBoss(Role role, double seed, const WorldBossInfo& bossInfo,
                             const BattlePlayer& player) {
    const CheckpointRow* row = g_checkpointConfig.find(kWorldBossBattleCheckpoint);
    if (row == nullptr) {
        throw BattleSetupError("checkpoint " + std::to_string(kWorldBossBattleCheckpoint));
    }
    bossInfo_ = bossInfo;
    setUp(role, seed, *row, player.team, player, nullptr, false);
    // The server runs the heroes on automatic ultimates; the client does the same here
    // rather than leave it to the screen, so both sides fight the same battle.
    setHeroesAuto(true);
}

void clsPvBBattle::buildWaveUnit(clsBattleEntity& unit, const NpcRow& npc) {
    std::optional<FightingValue> boss;
    if (npc.type == kBossNpcType) {
        const std::optional<double> level =
            bossInfo_.deathCount
                ? std::optional<double>(ch_getWorldBossLevel(wholeInt(*bossInfo_.deathCount)))
                : std::nullopt;
        boss = getWorldBossState(level);
    }
    if (!boss) {
        clsPvEBattle::buildWaveUnit(unit, npc);
        return;
    }
    // The boss takes the server's hit points; its passives are not applied. A maximum that
    // is absent or below the hit points (0 from a lost field) is raised to them, so the
    // boss does not die of its first hit.
    if (bossInfo_.hp) {
        boss->set(FvField::hp, toint(sentHp(*bossInfo_.hp)));
    }
    const double maxHp = bossInfo_.maxHp ? *bossInfo_.maxHp : boss->get(FvField::maxHp);
    boss->set(FvField::maxHp, std::max(maxHp, boss->get(FvField::hp)));
    unit.state = *boss;
}

Enum_Result clsPvBBattle::S_Check() {
    runToEnd();
    return *result();
}
