#pragma once

// Formation arrays: the bonus of an array at a level and the price of its levels.

#include "common/logic/fightingValue/FightingValue.h"

#include <optional>
#include <string>
#include <vector>

struct MatrixInfo {
    // Added to the array's attribute (Enum_MatrixType of the id) of every partner in the line-up.
    double value = 0;
    std::string description;

    friend bool operator==(const MatrixInfo&, const MatrixInfo&) = default;
};

// Array ids 1 to 7 (Enum_MatrixType); nothing for any other id.
std::optional<MatrixInfo> ch_getMatrixInfo(int arrayId, int level);

// Rock (灵玉) for raising an array to the given level: 100 + 10 L^2.
double ch_getMatrixCost(int targetLevel);

// One formation array of the player's `heroMatrix`: its id 1 to 7 and its level.
struct HeroMatrixLevel {
    int id = 0;
    int level = 0;
};

// The bonuses of the player's arrays as one attribute record: the field of each array's
// attribute holds ch_getMatrixInfo(id, level); arrays not listed leave their field absent.
// An id outside 1 to 7 is logged and adds nothing.
FightingValue ch_getMatrixServer(const std::vector<HeroMatrixLevel>& arrays);
