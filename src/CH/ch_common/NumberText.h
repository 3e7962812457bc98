#pragma once

// The one formatter for numbers that pages show from the rules. Rules return values as the
// server computes them (3300.0000000000005, 1.2); this decides what the player reads.

#include <string>

// Whole numbers without a fraction ("3300", "-5"); any other value with 14 significant
// digits and no trailing zeros ("1.2", "110.28452560359", and "3300" for
// 3300.0000000000005). Never depends on the locale; "nan", "inf" and "-inf" for the
// values that are not numbers.
std::string numberText(double value);
