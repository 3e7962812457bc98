// The texts of a task row.

#include "client/pages/task/TaskList.h"

#include "support/client/ClientBed.h"

namespace {

// Calls the two functions that build a task row's texts directly, with no page open. The game data
// is loaded after the base set-up.
class TaskListTest : public test::ClientTest {
protected:
    void SetUp() override {
        test::ClientTest::SetUp();
        bed.loadGameData();
    }
};

TEST_F(TaskListTest, EachAwardIsItsCountTheUnitForNonCurrenciesAndItsName) {
    struct Case {
        LootList awards;
        const char* text;
    };
    const Case cases[] = {
        {{{Enum_LootType::Gold, 0, 100}, {Enum_LootType::Item, 5001, 2}}, "奖励:100银两,2个境界丹"},
        {{{Enum_LootType::Gem, 0, 10}}, "奖励:10元宝"},
        {{}, "奖励:"},
    };
    for (const Case& c : cases) {
        // rfind from position 0 matches a prefix alone, so longer text would still pass.
        EXPECT_EQ(taskAwardText(c.awards).rfind(c.text, 0), 0u) << taskAwardText(c.awards);
    }
}

TEST_F(TaskListTest, TheScheduleCapsTheCurrentAtTheTarget) {
    // The target comes first: {5, 9} is nine done of five and reads 5/5.
    EXPECT_EQ(taskScheduleText({5, 9}), "完成度:5/5");
    EXPECT_EQ(taskScheduleText({5, 2}), "完成度:2/5");
}

} // namespace
