// The competitive hub: the tab each opener shows, the tab buttons behind their tests and gates,
// the pages kept across switches, the tutorial's way to the tab pages and the way home.

#include "RodeoFixture.h"
#include "client/pages/PageManager.h"
#include "client/scene/main/MainScene.h"
#include "client/utils/game/RemindImg.h"
#include "client/utils/guide/GuideTarget.h"
#include "common/logic/define/Tags.h"

#include <gmock/gmock.h>

namespace {

using test::RodeoTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(RodeoTest, EveryOpenerShowsItsTabAndMakesOnlyThatPage) {
    const struct {
        const char* name;
        std::function<void()> open;
        int kind;
        int tag;
    } cases[] = {
        {"the hub's building", [] { GetPageManager().showTagPage(kTagRodeoActionPage); }, kActivityPVP,
         kTagActivityPvPPage},
        {"PVP", [] { GetPageManager().showFunctionPage(FunctionPage::PVP); }, kActivityPVP,
         kTagActivityPvPPage},
        {"Contest", [] { GetPageManager().showFunctionPage(FunctionPage::Contest); }, kActivityPVP,
         kTagActivityPvPPage},
        {"Loot", [] { GetPageManager().showFunctionPage(FunctionPage::Loot); }, kActivityLoot,
         kTagActivityLootPage},
        {"Mine", [] { GetPageManager().showFunctionPage(FunctionPage::Mine); }, kActivityMine,
         kTagActivityMinePage},
        {"a kind outside the tabs", [] { std::make_shared<clsRodeoActionPage>(9)->show(); }, kActivityPVP,
         kTagActivityPvPPage},
    };
    ASSERT_NO_FATAL_FAILURE(start());
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        GetMainScene()->hideUI();
        each.open();
        bed.advance(1.5);
        ASSERT_NE(hub(), nullptr);
        EXPECT_EQ(hub()->kCurrentActionType(), each.kind);
        EXPECT_THAT(madeTabs(), ElementsAre(each.tag));
        EXPECT_EQ(shownTab(), each.tag);
        EXPECT_TRUE(bed.isShown(tabPage(each.tag)));
        hub()->destroy();
        bed.advance(0.1);
    }
}

// The tutorial names the arena and robbing pages by the hub's tag followed by theirs.
TEST_F(RodeoTest, TheTutorialReachesTheTabPagesByTheHubsTag) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(openHub());
    hub()->showAction(kActivityLoot);
    bed.advance(1);
    for (const auto& [kind, tag] :
         {std::pair{kActivityPVP, kTagActivityPvPPage}, std::pair{kActivityLoot, kTagActivityLootPage}}) {
        const GuideTargetPath path{kTagMainScene, {kTagRodeoActionPage, tag}};
        EXPECT_EQ(resolveGuideTarget(path), hub()->tabPage(kind)) << tag;
    }
}

// Arena, robbing, arena: both pages live on and only their visibility swaps; a tap on the tab
// shown changes nothing.
TEST_F(RodeoTest, SwitchingTabsKeepsThePagesAndTheLastKind) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(openHub());
    clsBasePage* arena = hub()->tabPage(kActivityPVP);
    ASSERT_NO_FATAL_FAILURE(tap(tab("btn_duobao")));
    bed.advance(1);
    EXPECT_EQ(shownTab(), kTagActivityLootPage);
    clsBasePage* loot = hub()->tabPage(kActivityLoot);
    ASSERT_NO_FATAL_FAILURE(tap(tab("btn_duobao")));
    EXPECT_EQ(hub()->kLastActionType(), kActivityPVP);
    ASSERT_NO_FATAL_FAILURE(tap(tab("btn_doufa")));
    bed.advance(1);
    EXPECT_EQ(shownTab(), kTagActivityPvPPage);
    EXPECT_EQ(hub()->tabPage(kActivityPVP), arena);
    EXPECT_EQ(hub()->tabPage(kActivityLoot), loot);
    EXPECT_EQ(hub()->kLastActionType(), kActivityLoot);
    EXPECT_THAT(tipIds(), IsEmpty());
}

// The robbing tab: no fragment at all says so before the gate; then the gate; then the tab.
TEST_F(RodeoTest, TheRobbingTabAsksForFragmentsThenItsGate) {
    const struct {
        int level;
        bool fragment;
        std::vector<TipId> tips;
        int shown;
    } cases[] = {
        {17, false, {20801}, kTagActivityPvPPage},
        {30, false, {20801}, kTagActivityPvPPage},
        {17, true, {3012}, kTagActivityPvPPage},
        {30, true, {}, kTagActivityLootPage},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << "level " << each.level << ", fragment " << each.fragment);
        ASSERT_NO_FATAL_FAILURE(start({.level = each.level, .fragment = each.fragment}));
        ASSERT_NO_FATAL_FAILURE(openHub());
        ASSERT_NO_FATAL_FAILURE(tap(tab("btn_duobao")));
        EXPECT_EQ(tipIds(), each.tips);
        EXPECT_EQ(shownTab(), each.shown);
        hub()->destroy();
        bed.advance(0.1);
    }
}

// The mine tab leads nowhere while the mine-rob page (reached from the mine page) shows.
TEST_F(RodeoTest, TheMineTabDoesNothingOverTheMineRobPage) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(openHub(FunctionPage::Mine));
    hub()->showAction(kActivityMineRob);
    bed.advance(1);
    ASSERT_NO_FATAL_FAILURE(tap(tab("btn_lingmai")));
    EXPECT_EQ(shownTab(), kTagActivityMineRobPage);
    EXPECT_EQ(hub()->kLastActionType(), kActivityMine);
    ASSERT_NO_FATAL_FAILURE(tap(tab("btn_doufa")));
    bed.advance(1);
    EXPECT_EQ(shownTab(), kTagActivityPvPPage);
}

TEST_F(RodeoTest, HomeClosesTheHubAndShowsTheMainHubAgain) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(openHub());
    ASSERT_NO_FATAL_FAILURE(tap(tab("btn_zhuye")));
    bed.advance(1);
    EXPECT_EQ(hub(), nullptr);
    EXPECT_TRUE(bed.isShown("kTagMainScene"));
}

} // namespace

namespace {

// The record push redraws the tab dots: the mine's once its period has ended on the server clock.
TEST_F(RodeoTest, TheMineTabsDotFollowsTheEndOfTheMiningPeriod) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(openHub());
    const auto dot = [this] {
        return bed.childWithTag(tab("btn_lingmai"), kRemindImgTag) != nullptr;
    };
    EXPECT_FALSE(dot());
    for (const auto& [ends, shown] :
         {std::pair{kCalendarStart + 3600, false}, std::pair{kCalendarStart - 1, true},
          std::pair{kCalendarStart + 60, false}}) {
        pushPlayer([end = ends](PlayerInfoMsg& info) {
            info.mutable_mineinfo()->set_enddate(static_cast<std::int64_t>(end));
        });
        bed.advance(0.1);
        EXPECT_EQ(dot(), shown) << static_cast<std::int64_t>(ends);
    }
    EXPECT_EQ(bed.childWithTag(tab("btn_doufa"), kRemindImgTag), nullptr) << "no arena report";
}

} // namespace
