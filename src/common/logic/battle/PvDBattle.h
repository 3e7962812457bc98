#pragma once

// An expel battle: the waves of a checkpoint row within 30 s, reported with "ExpelCheck"
// and the expel kind the player chose.

#include "common/logic/battle/PvEBattle.h"

class clsPvDBattle : public clsPvEBattle {
public:
    clsPvDBattle() { setType(std::string(kTypeExpelBattle)); }

    void setBattleType(int expelKind) { battleType_ = expelKind; }
    std::optional<int> battleType() const { return battleType_; }

    // From "ExpelResponse": `checkPointID` and `randomseed` (after setBattleType).
    void C_init(int checkPointID, double randomseed, const BattlePlayer& player);
    void S_init(const BattlePlayer& player, double seed, const CheckpointRow& row);

    BattleClaim claim() const override;

protected:
    void onEndBattle() override;

private:
    std::optional<int> battleType_;
};
