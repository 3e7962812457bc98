#pragma once

// Number helpers of the battle rules.

#include "common/base/Convert.h"

#include <cmath>
#include <cstdint>
#include <limits>

// toint on the per-tick paths: a whole number within the exact range (the common case, and
// its own floor) comes back without the call; everything else goes through toint.
inline double floorOf(double value) {
    constexpr double kExactWhole = 9007199254740992.0; // 2^53
    if (std::fabs(value) <= kExactWhole && value == static_cast<double>(static_cast<std::int64_t>(value))) {
        return value;
    }
    return toint(value);
}

// An id or count from a table number: its floor, or 0 when that is no int.
inline int wholeInt(double value) {
    const double whole = toint(value);
    if (whole > std::numeric_limits<int>::max() || whole < std::numeric_limits<int>::min()) {
        return 0;
    }
    return static_cast<int>(whole);
}
