/*
 * Checks the random numbers the rules draw: which range reaches the source, what comes back, and
 * that a seed repeats its sequence. Callers of ruleRandom share one source, so a test that
 * installs its own affects later draws until the earlier source is put back.
 */
#include "CH/services/RuleServices.h"

#include "CH/ch_common/RuleTestServices.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

TEST(RuleRandom, ScriptedSourceReplacesAndRestoresTheDefault) {
    std::vector<std::pair<int, int>> asked;
    RuleRandomSource previous = setRuleRandomSource([&](int lo, int hi) {
        asked.emplace_back(lo, hi);
        return hi;
    });
    EXPECT_EQ(ruleRandom(1, 6), 6);
    EXPECT_EQ(ruleRandom(3, 4), 4);
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{1, 6}, {3, 4}}));
    // The lambda holds a reference to asked, so it must be uninstalled before this test's locals
    // go.
    setRuleRandomSource(std::move(previous));
}

TEST(RuleRandom, DefaultSourceIsSeededAndStaysInRange) {
    seedRuleRandom(42);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) {
        first.push_back(ruleRandom(1, 10));
        EXPECT_GE(first.back(), 1);
        EXPECT_LE(first.back(), 10);
    }
    seedRuleRandom(42);
    for (int expected : first) {
        EXPECT_EQ(ruleRandom(1, 10), expected);
    }
    EXPECT_EQ(ruleRandom(1, 0), 0); // an empty list has no element to name
}

TEST(RuleRandom, AReplacedSourceThatStraysIsHeldWithinTheRangeAndLogged) {
    test::ScriptedRandom random({0, 7, -3, 4, 9});
    test::LogCapture log;
    EXPECT_EQ(ruleRandom(1, 6), 1);
    EXPECT_EQ(ruleRandom(1, 6), 6);
    EXPECT_EQ(ruleRandom(1, 6), 1);
    EXPECT_TRUE(log.contains("ruleRandom: the source answered 7 for 1 to 6"));
    log.clear();
    EXPECT_EQ(ruleRandom(1, 6), 4);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(ruleRandom(1, 0), 0); // an empty range names no element, whatever the source says
    // Four draws plus the empty range make five: the source is asked even then, and its 9 is
    // dropped for 0.
    EXPECT_EQ(random.asked().size(), 5u);
}
