#pragma once

// The world boss: checkpoint 1000's waves with the boss at the server's hit points. The
// server decides the result with the start response; the client only plays the battle.

#include "common/logic/battle/PvEBattle.h"

inline constexpr int kWorldBossBattleCheckpoint = 1000;

class clsPvBBattle : public clsPvEBattle {
public:
    clsPvBBattle() { setType(std::string(kTypeBossBattle)); }

    // From "bossBattleResponse": `randomseed` and `bossInfo`.
    void C_init(double randomseed, const WorldBossInfo& bossInfo, const BattlePlayer& player);
    void S_init(const BattlePlayer& player, double seed, const WorldBossInfo& bossInfo);
    // The server's run: to the end, giving the result.
    Enum_Result S_Check();

    const WorldBossInfo& bossInfo() const { return bossInfo_; }

protected:
    void onEndBattle() override {}
    void buildWaveUnit(clsBattleEntity& unit, const NpcRow& npc) override;
    bool addsEnemyHalos() const override { return false; }

private:
    void setUpBoss(Role role, double seed, const WorldBossInfo& bossInfo, const BattlePlayer& player);

    WorldBossInfo bossInfo_;
};
