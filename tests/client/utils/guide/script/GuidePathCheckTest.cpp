// Every path of every stage of the shipped script against the shipped layouts (the walk of
// GuidePathWalk.h); the steps that exist only at run time are GuidePathRunTimeTest's.

#include "GuidePathWalk.h"
#include "client/pages/hero/HeroPage.h"
#include "client/pages/hero/LineupPage.h"
#include "client/pages/task/TaskPage.h"
#include "common/logic/define/Tags.h"
#include "platform/ui/LayoutFile.h"
#include "support/client/ClientBed.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace test {
namespace {

using GuidePathCheckTest = ClientTest;

// Both other results pass here: Resolves, and RunTime, where the walk stopped at a step it cannot
// check and judged only the steps before it.
TEST_F(GuidePathCheckTest, EveryNamePathOfTheScriptResolvesInTheShippedLayouts) {
    const std::vector<StageWalk> walks = walkShippedScript();
    // With no walks the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(walks.empty()) << "the shipped script reads";
    std::set<std::string> failedEvents;
    for (const StageWalk& walk : walks) {
        // The first stage that fails names the event; later stages of it add nothing.
        if (walk.walk.result == Walk::Fails && failedEvents.insert(walk.event).second) {
            ADD_FAILURE() << walk.event << ", stage " << walk.stage << ", " << walk.walk.why;
        }
    }
}

TEST_F(GuidePathCheckTest, TheWalkTellsAWrongNameAWrongNestingAndAMisplacedTab) {
    // Only these three layouts are needed. The bag picker case stops at its paged list before any
    // name step, so its layout is not looked up.
    const Layouts layouts{
        {clsHeroPage::kLayout, ui::loadLayout(clsHeroPage::kLayout).root},
        {clsLineupPage::kLayout, ui::loadLayout(clsLineupPage::kLayout).root},
        {clsTaskPage::kLayout, ui::loadLayout(clsTaskPage::kLayout).root},
    };
    // The walker keeps a reference to the map, so the map has to outlive it.
    const PathWalker walker(layouts);
    struct Case {
        GuideTargetPath path;
        Walk::Result result;
    };
    // The failing rows differ in what breaks: a name the layout lacks, a button named without the
    // panel above it, a tab page reached without "pnl_xinxi" or without its owner page, and two
    // name steps in a row. In the last two rows the same tag 1 is a run-time row after "slv_list"
    // but no child of the task page without it.
    const Case cases[] = {
        {{kTagMainScene,
          {kTagHeroPage, "pnl_xinxi", kTagLineupPage,
           std::vector<std::string>{"pnl_zhenwei", "pnl_weizhi5"}}},
         Walk::Resolves},
        {{kTagMainScene, {kTagHeroPage, std::vector<std::string>{"pnl_huoban", "btn_nothing"}}}, Walk::Fails},
        {{kTagMainScene, {kTagHeroPage, std::vector<std::string>{"btn_zhenrong"}}}, Walk::Fails},
        {{kTagMainScene, {kTagHeroPage, kTagLineupPage}}, Walk::Fails},
        {{kTagMainScene, {kTagLineupPage}}, Walk::Fails},
        {{kTagMainScene, {kTagHeroPage, "pnl_xinxi", "pnl_zhenwei"}}, Walk::Fails},
        {{kTagMainScene,
          {kTagBagOperationPage, kTagHeroBag, std::vector<std::string>{"slv_container", "btn_item1"}}},
         Walk::RunTime},
        {{kTagMainScene, {kTagTaskPage, std::vector<std::string>{"slv_list"}, 1}}, Walk::RunTime},
        {{kTagMainScene, {kTagTaskPage, 1}}, Walk::Fails},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(walker.walk(c.path).result, c.result) << walker.walk(c.path).why;
    }
}

} // namespace
} // namespace test
