#pragma once

// A battle of the server's own use against enemies given with their complete states. It has
// no end report; whoever runs it stops it when it is decided (the line-up kinds' end test).

#include "common/logic/battle/Battle.h"

class clsRealTimeBattle : public clsBattle {
public:
    // The server: the player's line-up and the seed.
    void S_Init(const BattlePlayer& player, double seed);
    // From a message with `randomseed` and `enemys`.
    void C_init(double randomseed, const std::vector<RealTimeEnemy>& enemies, const BattlePlayer& player);
    void initEnemy(const std::vector<RealTimeEnemy>& enemies);

protected:
    std::optional<Enum_Result> calcResult() override { return winLostOrTimeout(); }
};
