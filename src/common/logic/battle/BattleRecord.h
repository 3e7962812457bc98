#pragma once

// The replayable record of a battle: enough to rebuild it (seed, the heroes as they were
// built, the presses and the kind's own field) plus every action pushed.

#include "common/logic/battle/BattleAction.h"
#include "common/logic/battle/BattleInputs.h"
#include "common/logic/fightingValue/FightingValue.h"

#include <deque>
#include <optional>
#include <vector>

// A hero's state as it was built, before the halos of its side were added.
struct SavedHeroState {
    FightingValue state; // with maxHp
    int type = 0;
    int pos = 0; // line-up position 1 to 6

    friend bool operator==(const SavedHeroState&, const SavedHeroState&) = default;
};

struct BattleRecord {
    double seed = 0;
    std::vector<SavedHeroState> herosStates;
    // Every action pushed, in order; the presentation's queue reads the same entries.
    std::deque<BattleAction> actions;
    std::vector<SpAtkOpt> spAtkOpts;

    // One of these per kind.
    std::optional<int> checkpoint;
    std::optional<bool> isStoryMode; // checkpoint kinds: fought with the story line-up
    std::optional<int> keeperID;
    std::optional<double> keeperLevel; // the level the keeper's partners fought at
    std::optional<std::vector<PvPFighter>> targetState;
};
