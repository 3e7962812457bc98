#pragma once

// The battle kinds that fight the enemy waves of a configuration row: campaign checkpoints
// and the trials (this class), and the prologue, tower, world-boss, expel and clan-boss kinds
// built on it. A wave is built at the end of the tick in which the last enemy of the one
// before died.

#include "common/logic/battle/Battle.h"

#include <span>

class clsPvEBattle : public clsBattle {
public:
    // The client: from the start response ("battleResponse": `checkpoint`, `randomseed`).
    void C_init(int checkpointId, double randomseed, const BattlePlayer& player);
    // A stored record of a campaign battle, with its presses.
    void C_Replay(const BattleRecord& record);
    // The server: the player's line-up (or the story line-up of a first attempt) against
    // the row, for checking a claim.
    void S_init(const BattlePlayer& player, double seed, const CheckpointRow& row, bool storyMode = false);
    // An automated client that receives the end report instead of the connection.
    void setRobot(BattleMessenger* robot) { robot_ = robot; }

    const StageColumns* checkpoint() const { return checkpoint_; }
    int checkpointIndex() const { return checkpointIndex_; }
    int checkpointCount() const { return checkpointCount_; }
    bool isStoryMode() const { return isStoryMode_; }
    // True from the end of the tick that built a new wave until the next tick starts.
    bool isNewCheckpoint() const { return isNewCheckpoint_; }

    BattleClaim claim() const override;

protected:
    std::optional<Enum_Result> calcResult() override;
    void onEndBattle() override;
    void beforeTick() override { isNewCheckpoint_ = false; }
    void afterTick() override;

    // Builds wave `checkpointIndex` of the list in use.
    virtual void initEnemy();
    // The waves fought: the story waves in story mode, else the row's waves.
    virtual std::span<const std::vector<int>> waveList() const;
    // The state of one wave unit (the npc recipe).
    virtual void buildWaveUnit(clsBattleEntity& unit, const NpcRow& npc);
    virtual bool addsEnemyHalos() const { return true; }

    // Seed, row, heroes, first wave and limit, for the client, a replay or the server.
    void setUp(Role role, double seed, const StageColumns& row, const std::vector<LineupEntry>& lineup,
               const BattlePlayer& player, const std::vector<SavedHeroState>* savedStates, bool replay);
    // 90000 ms, plus 30000 for two waves of the row, plus 60000 for three.
    double waveTimeLimit() const;
    clsBattleEntity& buildNpcUnit(int cell, const NpcRow& npc);

private:
    void validateWaves() const;

    const StageColumns* checkpoint_ = nullptr;
    int checkpointIndex_ = 1;
    int checkpointCount_ = 1;
    bool isStoryMode_ = false;
    bool isNewCheckpoint_ = false;
    BattleMessenger* robot_ = nullptr;
};

// The story line-up of a first attempt: the partners the row's first dialogue places (level
// 99, no items) plus the player's lead hero in position 5 when the dialogue leaves it free.
std::vector<LineupEntry> storyLineup(const StageColumns& row, const BattlePlayer& player);
// True when the row has a first story wave with an enemy in it.
bool hasStoryWave(const StageColumns& row);
// True when the client fights the story line-up at this checkpoint.
bool isStoryAttempt(const StageColumns& row, const BattlePlayer& player);
