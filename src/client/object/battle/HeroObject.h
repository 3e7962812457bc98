#pragma once

// A partner's card (either side): a full gauge enables its skill button.

#include "client/object/battle/BattleObject.h"

class clsHeroObject : public clsBattleObject {
public:
    clsHeroObject();
    int getType() const override { return kObjectTypeHero; }
    void spFullCallBack() override;

protected:
    std::string_view deathMovement() const override { return "w_siwang"; }
};
