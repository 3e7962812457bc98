#pragma once

// The one rule for currencies and counts shown in whole ten-thousands: the hub's player
// panel, the profile card and the icons' counts show a value of kTenThousandsFrom or more as
// its whole ten-thousands followed by the digit atlases' ten-thousand mark, and a smaller
// value in full.

#include <string>

inline constexpr double kTenThousandsFrom = 100000;
// The cells after "9" of the digit atlases that start at "/".
inline constexpr const char* kTenThousandMark = ":;";

std::string largeNumberText(double value);
