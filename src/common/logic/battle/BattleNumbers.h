#pragma once

// Number helpers of the battle rules.

#include "common/base/Convert.h"

#include <cmath>
#include <cstdint>
#include <limits>

// An id or count from a table number: its floor, or 0 when that is no int.
inline int wholeInt(double value) {
    const double whole = toint(value);
    if (whole > std::numeric_limits<int>::max() || whole < std::numeric_limits<int>::min()) {
        return 0;
    }
    return static_cast<int>(whole);
}
