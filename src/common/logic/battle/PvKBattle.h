#pragma once

// Robbing a keeper: the keeper's partner cards at the player's level. The server decides the
// result with the start response; the client plays the battle and reports nothing.

#include "common/logic/battle/Battle.h"

class clsPvKBattle : public clsBattle {
public:
    clsPvKBattle() { setType(std::string(kTypeRob)); }

    // From "robResponse": `keeperID` and `randomseed`.
    void C_init(int keeperID, double randomseed, const BattlePlayer& player);
    // A stored record: the keeper fights at the level it was recorded at.
    void C_Replay(const BattleRecord& record, const BattlePlayer& player);
    void S_init(const BattlePlayer& player, int keeperID, double seed);
    // The server's run to the end; the outcome is in result().
    void S_Check() { runToEnd(); }

    const KeeperRow* keeper() const { return keeper_; }

protected:
    std::optional<Enum_Result> calcResult() override { return winLostOrTimeout(); }

private:
    void initEnemy(const KeeperRow& keeper, double level);
    static const KeeperRow& findKeeper(int keeperID);

    const KeeperRow* keeper_ = nullptr;
};
