/*
 * Draws a random keeper from a list chosen by player level. The player overload only reads the
 * level and passes it on, so both overloads follow the same brackets.
 */
#include "CH/ch_treasureFragment/KeeperPick.h"

#include "CH/ch_activity/Draw.h"

#include <array>
#include <span>
#include <vector>

namespace {

struct KeeperBracket {
    int belowLevel = 0;
    std::vector<int> keepers;
};

// The lowest bracket skips 1003; it joins from level 26.
const std::array<KeeperBracket, 4>& brackets() {
    static const std::array<KeeperBracket, 4> table = {{
        {26, {1001, 1002, 1004}},
        {30, {1001, 1002, 1003, 1004, 1005}},
        {35, {1003, 1005, 2000, 2001, 2002, 2003, 2004, 2005}},
        {45, {2000, 2001, 2002, 2003, 2004, 2005, 3000, 3001}},
    }};
    return table;
}

const std::vector<int>& highestBracket() {
    static const std::vector<int> keepers = {2000, 2001, 2002, 2003, 2004, 2005,
                                             3000, 3001, 3002, 3003, 3004, 3005};
    return keepers;
}

// The first bracket whose bound lies above the level wins, so the bounds must ascend. Level 26 is
// not below 26 and moves on to the second bracket; level 45 passes them all.
const std::vector<int>& keepersForLevel(int level) {
    for (const KeeperBracket& bracket : brackets()) {
        if (level < bracket.belowLevel) {
            return bracket.keepers;
        }
    }
    return highestBracket();
}

} // namespace

int ch_getKeeperRoblist(const clsServerPlayer& player) {
    return ch_getKeeperRoblist(player.getLevel());
}

int ch_getKeeperRoblist(int level) {
    // The result is dereferenced without a check, so each bracket must list at least one keeper.
    return *getRandomID(keepersForLevel(level));
}
