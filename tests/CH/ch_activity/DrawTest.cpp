/*
 * Checks random draws from plain lists, weighted bands and weighted loot tables. A scripted source
 * supplies the rolls in order and records each range asked for, so the tests pin both the result
 * and the rolls it took. The source is not passed to the draws, so it has to exist before they
 * run.
 */
#include "CH/ch_activity/Draw.h"

#include "CH/ch_common/RuleTestServices.h"

#include <gtest/gtest.h>
#include <vector>

using Asked = std::vector<std::pair<int, int>>;

TEST(GetRandomID, DrawsAPositionFromOneToTheSize) {
    const std::vector<int> list = {7, 8, 9};
    test::ScriptedRandom random({1, 3});
    EXPECT_EQ(getRandomID(list), 7);
    EXPECT_EQ(getRandomID(list), 9);
    EXPECT_EQ(random.asked(), (Asked{{1, 3}, {1, 3}}));
}

TEST(GetRandomID, AReplacedSourceOutOfRangeStillNamesAnElementOfTheList) {
    const std::vector<int> list = {7, 8, 9};
    // For the first list, 4 is held to 3 and 0 to 1, which name its last and first elements.
    test::ScriptedRandom random({4, 0, 1000, 1000});
    EXPECT_EQ(getRandomID(list), 9);
    EXPECT_EQ(getRandomID(list), 7);
    const std::vector<int> other = {4, 5, 6};
    const PoolBand bands[] = {{list, 1}, {other, 1}};
    EXPECT_EQ(drawFromBands(bands), 6); // the roll is held to 2 (the last band), the pick to 3
}

TEST(GetRandomID, AnEmptyListGivesNothingAndDrawsNothing) {
    test::ScriptedRandom random;
    EXPECT_EQ(getRandomID(std::vector<int>{}), std::nullopt);
    EXPECT_TRUE(random.asked().empty());
}

TEST(GetElement, DrawsWithoutRepeatsAndRemovesEveryEntryOfADrawnValue) {
    std::vector<int> list = {5, 6, 5, 7};
    test::ScriptedRandom random({3, 2});
    // Position 3 of {5, 6, 5, 7} is 5; both 5s go, leaving {6, 7}; position 2 is 7.
    EXPECT_EQ(getElement(list, 2), (std::vector<int>{5, 7}));
    EXPECT_EQ(list, (std::vector<int>{6}));
    // The second range ends at 2, not 3, because both 5s left the list with the first draw.
    EXPECT_EQ(random.asked(), (Asked{{1, 4}, {1, 2}}));
}

TEST(GetElement, RefusesMoreDrawsThanDistinctValuesAndLeavesTheListAlone) {
    const struct {
        std::vector<int> list;
        // In turn: an empty list, two draws from one distinct value, three draws from two values,
        // and a negative count.
        int n;
    } cases[] = {{{}, 1}, {{4, 4, 4}, 2}, {{1, 2}, 3}, {{1, 2}, -1}};
    for (const auto& c : cases) {
        std::vector<int> list = c.list;
        test::ScriptedRandom random;
        EXPECT_EQ(getElement(list, c.n), std::nullopt) << "n " << c.n;
        // The refusal has to come before the first roll; drawing until the values ran out would
        // already have shortened the list.
        EXPECT_EQ(list, c.list);
        EXPECT_TRUE(random.asked().empty());
    }
    // Three equal entries are one distinct value, so a single draw succeeds and empties the list.
    std::vector<int> list = {4, 4, 4};
    EXPECT_EQ(getElement(list, 1), (std::vector<int>{4}));
    EXPECT_TRUE(list.empty());
}

TEST(DrawFromBands, RollsOverTheBandsInOrderAndSkipsZeroWeights) {
    const std::vector<int> a = {1, 2}, b = {3}, c = {4};
    // The weights add up to 15: rolls 1 to 10 fall in a, 11 to 15 in c, and b takes none.
    const PoolBand bands[] = {{a, 10}, {b, 0}, {c, 5}};
    const struct {
        int roll;
        int id;
    } cases[] = {{1, 1}, {10, 1}, {11, 4}, {15, 4}};
    for (const auto& k : cases) {
        // The second scripted value picks the first element of the chosen band, 1 for a or 4 for
        // c.
        test::ScriptedRandom random({k.roll, 1});
        EXPECT_EQ(drawFromBands(bands), k.id) << "roll " << k.roll;
        EXPECT_EQ(random.asked().front(), (std::pair{1, 15}));
    }
}

TEST(DrawFromBands, NoWeightLeftOrAnEmptyChosenBandGivesNothing) {
    const std::vector<int> a = {1};
    // This single roll is for emptyChosen below; the weightless bands must not use it up.
    test::ScriptedRandom random({1});
    const PoolBand weightless[] = {{a, 0}, {{}, 0}};
    EXPECT_EQ(drawFromBands(weightless), std::nullopt);
    EXPECT_TRUE(random.asked().empty());
    // Roll 1 lands in the empty first band, and the draw gives nothing instead of moving on to a.
    const PoolBand emptyChosen[] = {{{}, 5}, {a, 5}};
    EXPECT_EQ(drawFromBands(emptyChosen), std::nullopt);
    EXPECT_EQ(drawFromBands(std::span<const PoolBand>{}), std::nullopt);
}

TEST(DrawWeightedPosition, NamesTheEntryTheRollFallsInAndNeverOneWithoutWeight) {
    // The running sums are 3, 3 and 10, so roll 4 passes over the second entry and gives position
    // 3.
    const std::vector<WeightedLoot> table = {
        {{Enum_LootType::Gold, 0, 1}, 3}, {{Enum_LootType::Gem, 0, 1}, 0}, {{Enum_LootType::Item, 5, 1}, 7}};
    const struct {
        int roll;
        int position;
    } cases[] = {{1, 1}, {3, 1}, {4, 3}, {10, 3}};
    for (const auto& k : cases) {
        test::ScriptedRandom random({k.roll});
        EXPECT_EQ(drawWeightedPosition(table), k.position) << "roll " << k.roll;
        EXPECT_EQ(random.asked(), (Asked{{1, 10}}));
    }
    test::ScriptedRandom random({1});
    const std::vector<WeightedLoot> weightless = {{{Enum_LootType::Gold, 0, 1}, 0}};
    EXPECT_EQ(drawWeightedPosition(weightless), std::nullopt);
    EXPECT_EQ(drawWeightedPosition(std::span<const WeightedLoot>{}), std::nullopt);
    EXPECT_TRUE(random.asked().empty());
}
