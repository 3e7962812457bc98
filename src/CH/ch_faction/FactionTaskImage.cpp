/*
 * Draws from 1 to the card count and subtracts 1 for the index, so a draw of 4 gives the nvwa
 * card.
 */
#include "CH/ch_faction/FactionTaskImage.h"

#include "CH/services/RuleServices.h"

#include <array>

std::string ch_getFactionTaskImg() {
    constexpr std::array<const char*, 6> kCards = {
        "res/Cards/aobing.png", "res/Cards/baihuaxianzi.png",  "res/Cards/randengdaoren.png",
        "res/Cards/nvwa.png",   "res/Cards/puxianzhenren.png", "res/Cards/sudaji.png",
    };
    const int drawn = ruleRandom(1, static_cast<int>(kCards.size()));
    return kCards[static_cast<std::size_t>(drawn - 1)];
}
