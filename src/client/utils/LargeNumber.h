#pragma once

// Currencies and counts shown in whole ten-thousands: a value past its screen's threshold
// shows as its whole ten-thousands followed by the digit atlases' ten-thousand mark, a smaller
// one in full. Screens differ on the threshold itself, so the rule is the caller's.

#include <string>

struct TenThousandsRule {
    double threshold = 0;
    // The threshold itself shows in ten-thousands; otherwise only the values above it.
    bool fromThreshold = true;
};

// The icons' counts and the profile card: 100000 reads "10" and the mark.
inline constexpr TenThousandsRule kTenThousandsFromAHundredThousand{100000, true};
// The hub's player panel: 100000 reads in full, 100001 "10" and the mark.
inline constexpr TenThousandsRule kTenThousandsAboveAHundredThousand{100000, false};

std::string largeNumberText(double value, TenThousandsRule rule);
