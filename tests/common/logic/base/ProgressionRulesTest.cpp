// Combinations, treasure exp, tasks, the month card and rebirth materials.

#include "common/logic/base/HeroMatch.h"
#include "common/logic/base/MonthCard.h"
#include "common/logic/base/Rebirth.h"
#include "common/logic/base/TaskRules.h"
#include "common/logic/base/TreasureExp.h"
#include "common/logic/fixtures/GameDataFiles.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using test::tableText;

namespace {

// Writes small config tables as text, loads them and checks the rule functions that read them
// against results worked out by hand. Several tests share the rows: the hero table gives the lead
// hero's star for the task rules as well as the promotion costs for the rebirth sums. The loaded
// tables are global state, so the fixture has to load them before a rule is called. The month card
// test uses no table and gets the current time as an argument.
const char* const kHeroColumns =
    "int,int,int,vector<vector<int>>,int,int,int,vector<int>,vector<vector<int>>";
const char* const kHeroNames =
    "id,star,fightingValue,normalSkills,activeSkill,bornSkill,deadSkill,passiveSkills,promoteMaterial";

class ProgressionRules : public ::testing::Test {
protected:
    void SetUp() override {
        test::GameDataFiles files;
        // The last column drives the rebirth test: 10500, 10501 and 10502 carry the cost of their
        // promotion, and 10503 has none. An entry is loot type, id and count, so 6|5002|3 is three
        // of item 5002 and 2|0|1000 is 1000 gold.
        files.set("heroData.csv", tableText(kHeroColumns, kHeroNames,
                                            {"10500,0,1,1|10000,0,0,0,,<6|5002|3>%<2|0|1000|>",
                                             "10501,1,1,1|10000,0,0,0,,<6|5002|4>%<6|5001|10>",
                                             "10502,2,1,1|10000,0,0,0,,2|0|500", "10503,3,1,1|10000,0,0,0,,",
                                             "20100,0,1,1|10000,0,0,0,,", "50002,2,1,1|10000,0,0,0,,"}));
        // Row 1 names no heroes and asks for a count of 30; row 2 names two heroes and leaves the
        // count at 0. Each row tests one of the two conditions.
        files.set("heroMatchData.csv",
                  tableText("int,int,vector<int>,int", "id,fightingValue,matchHero,matchCount",
                            {"1,1,,30", "2,1,10500|20100,0"}));
        files.set("treasureData.csv",
                  tableText("int,int,int", "id,proficiency,fightingValue", {"3000,500,1"}));
        // A condition is kind, target and argument. Rows 2301 and 3002 share the argument 10115,
        // which gives the lookup by condition two candidates.
        files.set("taskData.csv",
                  tableText("int,int,vector<int>", "id,category,condition",
                            {"1009,1,9|1|0", "1013,1,13|1|0", "2101,2,1|10|0", "2201,2,2|3|0",
                             "2301,2,3|5|10115", "2401,2,4|1|20100", "2501,2,5|1|0", "2601,2,6|1|0",
                             "2701,2,7|1|0", "3001,3,1|1|0", "3002,2,3|1|10115"}));
        files.load();
    }
};

// The fixed answers fall on both sides of the targets: level 12 passes a target of 10, while lead
// hero 50002 has star 2 in the hero table and falls short of 3.
class Player : public TaskPlayer {
public:
    int level() const override { return 12; }
    std::optional<int> leadHeroType() const override { return 50002; }
    bool hasCollected(int heroType) const override { return heroType == 20100; }
    bool firstRecharge() const override { return true; }
    bool isBoundAccount() const override { return false; }
};

HeroCollection collectionOf(int count) {
    HeroCollection collection;
    for (int i = 0; i < count; ++i) {
        collection.insert(30000 + 100 * i);
    }
    return collection;
}

} // namespace

TEST_F(ProgressionRules, CombinationsNeedTheirPartnersOrEnoughOfThem) {
    HeroCollection thirty = collectionOf(30);
    HeroCollection twentyNine = collectionOf(29);
    EXPECT_TRUE(isMatchHeroActive(1, &thirty));
    EXPECT_FALSE(isMatchHeroActive(1, &twentyNine));
    HeroCollection pair = {10500, 20100};
    HeroCollection half = {10500};
    EXPECT_TRUE(isMatchHeroActive(2, &pair));
    EXPECT_FALSE(isMatchHeroActive(2, &half));
    EXPECT_FALSE(isMatchHeroActive(2, nullptr));
    EXPECT_FALSE(isMatchHeroActive(9, &pair));
}

TEST_F(ProgressionRules, TreasureExp) {
    EXPECT_EQ(getTreasureUpdateAllExp(12, 0), 150);
    // 375 is 150 + 225: the second argument is the last step counted, starting at 0, and each step
    // adds half of the first one. From a first step of 100 this gives the 100, 150 and 200 below.
    EXPECT_EQ(getTreasureUpdateAllExp(12, 1), 375);
    EXPECT_EQ(getTreasureUpdateAllExp(5, 2), 100 + 150 + 200);
    // 540 is the proficiency of 500 in row 3000 plus the 40 passed in. 4000 has no row, so the
    // result is 0 and the 40 does not count either.
    EXPECT_EQ(getTreasureAllExp(3000, 40), 540);
    EXPECT_EQ(getTreasureAllExp(4000, 40), 0);
}

TEST_F(ProgressionRules, TaskProgressByCategoryAndKind) {
    Player player;
    TaskRecord record;
    record.rechargeMonth = 1;
    record.checkpoint = {10101, 10115};
    auto progress = [&](int task, const TaskPlayer* who) {
        return getTaskProgress(test::rowOf(g_taskDataConfig, task), record, who);
    };
    const struct {
        int task;
        // The target comes first and the value reached second, so {10, 12} is level 12 against 10.
        // An empty optional means that no rule exists for the task, which differs from a value of
        // 0.
        std::optional<TaskProgress> withPlayer;
        std::optional<TaskProgress> withoutPlayer;
    } cases[] = {
        {1009, TaskProgress{1, 1}, TaskProgress{1, 1}},    // daily: the record's counter
        {1013, std::nullopt, std::nullopt},                // no such daily kind
        {2101, TaskProgress{10, 12}, TaskProgress{10, 0}}, // level
        {2201, TaskProgress{3, 2}, TaskProgress{3, 0}},    // the lead hero's star
        {2301, TaskProgress{5, 5}, TaskProgress{5, 5}},    // checkpoint: target or 0, nothing between
        {3002, TaskProgress{1, 1}, TaskProgress{1, 1}},
        {2401, TaskProgress{1, 1}, TaskProgress{1, 0}}, // partner collected
        {2501, TaskProgress{1, 1}, TaskProgress{1, 0}}, // first recharge
        {2601, TaskProgress{1, 0}, TaskProgress{1, 0}}, // bound account
        {2701, std::nullopt, std::nullopt},
        {3001, std::nullopt, std::nullopt}, // system tasks have no rule
    };
    for (const auto& c : cases) {
        EXPECT_EQ(progress(c.task, &player), c.withPlayer) << "task " << c.task;
        EXPECT_EQ(progress(c.task, nullptr), c.withoutPlayer) << "task " << c.task;
    }
    record.checkpoint = {10101};
    EXPECT_EQ(progress(2301, &player), (TaskProgress{5, 0}));
}

TEST_F(ProgressionRules, TaskCompletionAndConditionLookup) {
    TaskRecord record;
    EXPECT_FALSE(isTaskComplete(2101, record));
    record.complete = {1009, 2101};
    EXPECT_TRUE(isTaskComplete(2101, record));
    EXPECT_FALSE(isTaskComplete(2201, record));
    EXPECT_EQ(getTaskIdFromCondition(10115), 2301); // the first in table order
    EXPECT_EQ(getTaskIdFromCondition(20100), 2401);
    EXPECT_EQ(getTaskIdFromCondition(77), std::nullopt);
}

TEST_F(ProgressionRules, TaskReachedAndPrerequisite) {
    Player player;
    TaskRecord record;
    record.checkpoint = {10115};
    EXPECT_TRUE(isTaskReached(test::rowOf(g_taskDataConfig, 2101), record, &player));  // 12 of 10
    EXPECT_FALSE(isTaskReached(test::rowOf(g_taskDataConfig, 2101), record, nullptr)); // 0 of 10
    EXPECT_FALSE(isTaskReached(test::rowOf(g_taskDataConfig, 2201), record, &player)); // 2 of 3
    EXPECT_TRUE(isTaskReached(test::rowOf(g_taskDataConfig, 2301), record, nullptr));  // exactly the target
    EXPECT_FALSE(isTaskReached(test::rowOf(g_taskDataConfig, 2701), record, &player)); // no progress

    // A copy, so setting prepositionID leaves the loaded table alone. The test's table has no such
    // column, and a row without it has no prerequisite to meet.
    TaskRow row = test::rowOf(g_taskDataConfig, 2201);
    EXPECT_TRUE(isPrerequisiteMet(row, record));
    row.prepositionID = 2101;
    EXPECT_FALSE(isPrerequisiteMet(row, record));
    record.complete = {2101};
    EXPECT_TRUE(isPrerequisiteMet(row, record));
}

TEST(MonthCard, DaysLeftRoundUp) {
    const double now = 1000000;
    // An end already passed gives -1, not the 0 that rounding -1/86400 up would give. That leaves
    // 0 for a card that ends at this very moment.
    const struct {
        std::optional<double> end;
        int days;
    } cases[] = {{now + 1, 1},     {now, 0},      {now + 86400, 1},
                 {now + 86401, 2}, {now - 1, -1}, {std::nullopt, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(getMonthCardSurplusDay(c.end, now), c.days);
    }
}

TEST_F(ProgressionRules, RebirthGivesBackTheMergedMaterialsOfTheLine) {
    std::optional<LootList> materials = getHeroRebirthItem(10503);
    ASSERT_TRUE(materials);
    // The costs of the three forms before 10503 are added up by type and id: 3 + 4 = 7 of item
    // 5002, and 1000 + 500 = 1500 gold. The entries keep the order in which they were first met.
    EXPECT_EQ(*materials, (LootList{{Enum_LootType::Item, 5002, 7},
                                    {Enum_LootType::Gold, 0, 1500},
                                    {Enum_LootType::Item, 5001, 10}}));
    // Nothing comes before a first form, so the list is empty. That is a valid answer, unlike the
    // absent list for an absent hero below.
    EXPECT_EQ(getHeroRebirthItem(10500), LootList{});
    // The two further arguments bound the forms counted, both ends included: 10501 to 10501 gives
    // the cost of that one form, without 10500.
    EXPECT_EQ(getHeroRebirthItem(10502, 10501, 10501),
              (LootList{{Enum_LootType::Item, 5002, 4}, {Enum_LootType::Item, 5001, 10}}));
    // A last form before the first is read as the first.
    EXPECT_EQ(getHeroRebirthItem(10503, 10501, 10400), getHeroRebirthItem(10502, 10501, 10501));
    test::LogCapture log;
    EXPECT_EQ(getHeroRebirthItem(std::nullopt), std::nullopt);
    EXPECT_TRUE(log.contains("heroType is nil"));
}
