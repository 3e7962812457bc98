#pragma once

// Number helpers of the battle rules.

#include "common/base/Convert.h"

#include <cmath>
#include <cstdint>
#include <limits>

// Hit points as the server sent them; a negative or NaN number is a dead unit's 0.
inline double sentHp(double hp) {
    return hp > 0 ? hp : 0;
}

// An id or count from a table number: its floor, or 0 when that is no int.
inline int wholeInt(double value) {
    const double whole = toint(value);
    if (whole > std::numeric_limits<int>::max() || whole < std::numeric_limits<int>::min()) {
        return 0;
    }
    return static_cast<int>(whole);
}
