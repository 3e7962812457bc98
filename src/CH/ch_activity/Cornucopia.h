#pragma once

// The cornucopia: eight uses a week, each paying gems for a return drawn between the use's
// lowest and highest return.

#include <optional>

struct CornucopiaUse {
    int gemCost = 0;
    int highestReturn = 0;
    int vipNeeded = 0;

    friend bool operator==(const CornucopiaUse&, const CornucopiaUse&) = default;
};

// Use n + 1 for n uses so far, 0 to 7; nothing once the eight uses are spent.
std::optional<CornucopiaUse> ch_getCornucopiaCost(int usesSoFar = 0);
// The gems returned for a paid cost (server): uniform from the lowest to the highest return of
// the use with that cost; a cost of no use comes back unchanged.
int ch_getCornucopiaFinalGem(int gemCost = 88);
