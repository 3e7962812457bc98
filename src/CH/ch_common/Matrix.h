#pragma once

// Formation arrays: the bonus of an array at a level and the price of its levels.

#include <optional>
#include <string>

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
