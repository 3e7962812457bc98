/*
 * Checks which keepers a player can meet: the level selects a bracket, and a one-based random draw
 * selects a keeper in it.
 */
#include "CH/ch_treasureFragment/KeeperPick.h"

#include "CH/ch_common/RuleTestServices.h"
#include "CH/ch_useItem/FakeServerPlayer.h"

#include <gtest/gtest.h>

TEST(KeeperPick, BracketByPlayerLevel) {
    // Levels pair up around the edges: 25 and 26, 29 and 30, 34 and 35, 44 and 45.
    const struct {
        int level;
        int bracketSize;
        int first;
        int last;
    } cases[] = {{0, 3, 1001, 1004},   {25, 3, 1001, 1004},  {26, 5, 1001, 1005}, {29, 5, 1001, 1005},
                 {30, 8, 1003, 2005},  {34, 8, 1003, 2005},  {35, 8, 2000, 3001}, {44, 8, 2000, 3001},
                 {45, 12, 2000, 3005}, {100, 12, 2000, 3005}};
    for (const auto& c : cases) {
        const test::FakeServerPlayer player(c.level);
        // Two calls use up the script: position 1 shows the bracket's first keeper, and its size
        // shows the last.
        test::ScriptedRandom random({1, c.bracketSize});
        EXPECT_EQ(ch_getKeeperRoblist(player), c.first) << "level " << c.level;
        EXPECT_EQ(ch_getKeeperRoblist(player), c.last) << "level " << c.level;
        EXPECT_EQ(random.asked().front(), (std::pair{1, c.bracketSize})) << "level " << c.level;
    }
}

TEST(KeeperPick, TheLowestBracketSkips1003) {
    const test::FakeServerPlayer player(10);
    // With position 1 giving 1001, the three entries are 1001, 1002 and 1004.
    test::ScriptedRandom random({2, 3});
    EXPECT_EQ(ch_getKeeperRoblist(player), 1002);
    EXPECT_EQ(ch_getKeeperRoblist(player), 1004);
}
