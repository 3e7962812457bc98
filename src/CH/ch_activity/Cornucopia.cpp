/*
 * Looks up a use of the cornucopia by position when it is offered and by its gem cost when the
 * return is drawn. Both read the same table, so a price changed there changes both steps.
 */
#include "CH/ch_activity/Cornucopia.h"

#include "CH/services/RuleServices.h"

#include <array>
#include <cstddef>

namespace {

struct CornucopiaRow {
    int gemCost = 0;
    int highestReturn = 0;
    int vipNeeded = 0;
    int lowestReturn = 0; // the cost times 1.5, 1.4, 1.3, 1.2, then 1.1, truncated
};

// The costs must stay distinct, because the draw finds its row by cost and the first match wins.
// Every lowest return lies above its cost.
constexpr std::array<CornucopiaRow, 8> kUses = {{
    {88, 176, 0, 132},
    {188, 358, 0, 263},
    {888, 1599, 1, 1154},
    {1888, 3021, 3, 2265},
    {3888, 5444, 4, 4276},
    {5888, 7655, 5, 6476},
    {8888, 11555, 6, 9776},
    {18888, 24555, 7, 20776},
}};

} // namespace

std::optional<CornucopiaUse> ch_getCornucopiaCost(int usesSoFar) {
    if (usesSoFar < 0 || usesSoFar >= static_cast<int>(kUses.size())) {
        return std::nullopt;
    }
    const CornucopiaRow& row = kUses[static_cast<std::size_t>(usesSoFar)];
    return CornucopiaUse{row.gemCost, row.highestReturn, row.vipNeeded};
}

int ch_getCornucopiaFinalGem(int gemCost) {
    for (const CornucopiaRow& row : kUses) {
        if (row.gemCost == gemCost) {
            return ruleRandom(row.lowestReturn, row.highestReturn);
        }
    }
    return gemCost;
}
