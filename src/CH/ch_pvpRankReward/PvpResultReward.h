#pragma once

// The reward of one duel by its result (server).

#include "common/logic/define/Enums.h"

#include <optional>

struct PvpResultReward {
    int first = 0;
    int second = 0;

    friend bool operator==(const PvpResultReward&, const PvpResultReward&) = default;
};

// Lost (10, 1000), Win (25, 2000), any other result (10, 2000); an absent result is Lost.
PvpResultReward ch_getPvpResultReward(std::optional<Enum_Result> result);
