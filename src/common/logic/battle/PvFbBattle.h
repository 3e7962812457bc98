#pragma once

// The clan boss: the first wave of a clan-boss row, each cell at the hit points the server
// keeps for it. The server decides the result with the start response.

#include "common/logic/battle/PvEBattle.h"

struct FactionBossOutcome {
    Enum_Result result = Enum_Result::Lost;
    // The enemies with their remaining hit points, by cell.
    std::vector<FactionBossEntry> enemies;
};

class clsPvFbBattle : public clsPvEBattle {
public:
    clsPvFbBattle() { setType(std::string(kTypeFactionBossBattle)); }

    // From "factionBossResponse": `bossID`, `randomseed` and `bossInfo`.
    void C_init(int bossID, double randomseed, const std::vector<FactionBossEntry>& bossInfo,
                const BattlePlayer& player);
    void S_init(const BattlePlayer& player, double seed, const std::vector<FactionBossEntry>& bossInfo,
                int bossID);
    FactionBossOutcome S_Check();

    const std::vector<FactionBossEntry>& bossInfo() const { return bossInfo_; }

protected:
    void onEndBattle() override {}
    void initEnemy() override;
    std::span<const std::vector<int>> waveList() const override;
    bool addsEnemyHalos() const override { return false; }

private:
    void setUpBoss(Role role, int bossID, double seed, const std::vector<FactionBossEntry>& bossInfo,
                   const BattlePlayer& player);
    const FactionBossEntry* entryFor(int cell) const;

    std::vector<FactionBossEntry> bossInfo_;
};
