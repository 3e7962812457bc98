#pragma once

// Number and truth conversions and the small tests every module uses. Numbers are doubles;
// whole numbers are taken with `toint` only where a formula says so.

#include "common/base/Value.h"

#include <cmath>

// The number x denotes: a number as it is; a text read in `base` (2 to 36, default 10); 0 for
// anything else. In base 10 a text may carry blanks around it, a sign, a fraction and an
// exponent, or be a "0x" hexadecimal whole number; in other bases it is an optional "-" and
// digits of that base. Reading never depends on the locale. "inf", "nan" and numbers beyond
// the range of a double are not numbers here.
double tonum(const Value& x, int base = 10);

// The floor of `tonum` of x, toward minus infinity (-1.5 gives -2, "12.7" gives 12).
// NaN and the infinities give 0, and the result is held within +-2^53, so that a cast of it to
// std::int64_t is always defined.
double toint(const Value& x);
inline double toint(double x) {
    // Beyond 2^53 a double no longer holds every whole number; it is also far inside int64_t.
    constexpr double kWholeLimit = 9007199254740992.0;
    if (!(std::fabs(x) <= kWholeLimit)) { // NaN fails every comparison
        return std::isfinite(x) ? std::copysign(kWholeLimit, x) : 0;
    }
    return std::floor(x);
}

// False for nil and false only; 0 and the empty text are true.
bool tobool(const Value& x);
// x when it is a table, otherwise a new empty table.
Value totable(const Value& x);
// True when r is a table that holds a value at `key` (its fallback chain included).
bool isset(const Value& r, const Value& key);
// True when r is a table and one of its own values, under any key, equals v (tables and
// functions compare by identity).
bool isInTable(const Value& r, const Value& v);

// hi when x > hi, else lo when x < lo, else x. The upper bound is tested first, so crossed
// bounds (lo > hi) give hi for every x above hi and lo for the rest.
double clamp(double lo, double hi, double x);
