#pragma once

// Where a treasure stands on its exp curve, as the treasure forge shows it. A treasure's exp
// counts from level 0; a record without a level stands at level 0, for the label and every
// figure alike.

#include "client/user/UserEntries.h"
#include "common/logic/config/Rows.h"

struct TreasureProgress {
    int level = 0;
    // Exp still needed for the next level, 0 at the highest level.
    double stillNeeded = 0;
    // Progress within the level, 0 to 100 (100 at the highest level and for exp beyond it).
    double percent = 0;
    bool atTop = false;
};

int treasureLevel(const OwnedTreasure& treasure);

// With `extraExp` fed on top of the treasure's own.
TreasureProgress treasureProgress(const OwnedTreasure& treasure, const TreasureRow& row, double extraExp = 0);
