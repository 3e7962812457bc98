#pragma once

// The battle scene of fights against other players' teams (arena, robbing, mine robbing and
// the arena's report replays): every card comes on in cell order, both sides fight on
// automatic ultimates, and no dialogue is spoken. Made with
// clsBattlescene::create<clsBattlescenePVP>().

#include "client/scene/battle/Battlescene.h"

class clsBattlescenePVP : public clsBattlescene {
public:
    static constexpr double kSlotSeconds = 0.15;
    static constexpr double kAfterAppearance = 1;

    void initMap() override;
    void doAppearance() override;
    void doDialogue() override;
};
