#pragma once

// A tower floor: the waves of a floor row, reported with "floorCheck".

#include "common/logic/battle/PvEBattle.h"

class clsPvFBattle : public clsPvEBattle {
public:
    clsPvFBattle() { setType(std::string(kTypeFloorBattle)); }

    // From "floorResponse": `keeperID` (the floor number) and `randomseed`.
    void C_init(int floor, double randomseed, const BattlePlayer& player);
    void S_init(const BattlePlayer& player, double seed, const FloorRow& row);

protected:
    void onEndBattle() override;
};
