#pragma once

// The pill furnace of grades VAR_DAN_LOW, VAR_DAN_MIDDLE and VAR_DAN_HIGH (1 to 3).

#include "common/logic/shapes/Shapes.h"

#include <optional>

struct DanMakeCost {
    int gold = 0;
    int gems = 0;
};

// Middle 100 gems, high 180 gems, any other grade 10000 gold.
DanMakeCost ch_getDanMakeCost(int grade);
// The furnace's yield (server): exp pills for VAR_DANMAKE_GAIN_JINGYAN, advancement pills for
// any other gain kind, scaled by the grade (absent: the low grade).
LootList ch_getDanMakeAward(std::optional<int> grade, int gainKind);
