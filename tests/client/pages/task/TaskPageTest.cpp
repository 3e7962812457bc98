// The task page against the loopback game server: the order and choice of the rows, the tab
// dots, the month card's line, the claims (the record push first, then the answer), the go-to
// buttons, the list's layout and the paths the tutorial takes.

#include "CH/services/RuleServices.h"
#include "TaskFixture.h"
#include "client/SendMsg.h"
#include "client/pages/PageManager.h"
#include "client/scene/main/MainScene.h"
#include "client/user/ClientUser.h"
#include "client/utils/Lookup.h"
#include "client/utils/game/GameGlobals.h"
#include "client/utils/guide/GuideTarget.h"
#include "client/utils/icon/IconManager.h"
#include "common/logic/define/Tags.h"
#include "platform/ui/Labels.h"
#include "platform/ui/ScrollView.h"

#include <gmock/gmock.h>

#include <task.pb.h>

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// Logs a client in to the loopback server, opens the task page over the hub and compares its rows,
// dots and buttons with what the account's records call for. Some tests write to g_User and then
// open the page, so that it is built from the changed record; the claims go through the server,
// and its save is compared as well. Rows are found by their name, and looked up again after
// anything that may rebuild the list. A test that needs several openings closes the page through
// its home button, or destroys it, before the next one.
constexpr double kDay = 86400;

class TaskPageTest : public test::TaskTest {
protected:
    // Returns the claims as pairs of task id and category. The count is read once, before the
    // loop, and the loop ends early when expect has no message left to give. The claim test calls
    // this once per case and relies on getting just the claims made since the previous call.
    std::vector<std::pair<int, int>> sentClaims() {
        std::vector<std::pair<int, int>> claims;
        for (int n = server.applied("completeTask"); n > 0; --n) {
            const std::optional<loopback::Received> sent = server.expect("completeTask");
            if (!sent) {
                break;
            }
            // A body that does not parse still yields a pair with default fields, so it shows up
            // as a mismatch instead of vanishing from the list.
            const completeTask body = sent->body<completeTask>().value_or(completeTask{});
            claims.emplace_back(body.id(), body.tasktype());
        }
        return claims;
    }
};

TEST_F(TaskPageTest, TheDailyListPutsReachedTasksFirstByIdAndLeavesTheClaimedOut) {
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    ASSERT_NO_FATAL_FAILURE(openTaskPage());

    EXPECT_EQ(page()->currentCategory(), VAR_Task_Category_Daily);
    // Eleven rows: the two reached tasks lead, then the unreached ones. Task 1002, which the save
    // already holds as claimed, has no row.
    EXPECT_THAT(rowNames(), ElementsAre("普通关卡", "夺宝", "斗法", "聚宝", "元宝招募", "炼化", "强化装备",
                                        "月卡", "驱赶貔貅", "试练窟", "论道峰"));
    const std::vector<ui::Widget*> shownRows = rows();
    for (std::size_t i = 0; i < shownRows.size(); ++i) {
        // 普通关卡 and 夺宝 are the reached ones. The claim button and the finished background go
        // together, and the go-to button is their opposite, so a row never shows both buttons.
        const bool reached = i < 2;
        EXPECT_EQ(shown(*shownRows[i], {"img_kelingqu"}), reached) << i;
        EXPECT_EQ(shown(*shownRows[i], {"img_bgComplete"}), reached) << i;
        EXPECT_EQ(shown(*shownRows[i], {"btn_qianwang"}), !reached) << i;
        // Tags start at 1, not 0. The tutorial's path names the top row by tag 1, so a change in
        // this numbering would break that path too.
        EXPECT_EQ(shownRows[i]->tag(), static_cast<int>(i) + 1) << "tagged from the top";
    }
    EXPECT_EQ(label(*shownRows[0], {"lbt_schedule"}), "完成度:10/10");
    EXPECT_EQ(label(*shownRows[2], {"lbt_schedule"}), "完成度:0/3");
    // The dots are checked while the daily tab is open, so the one on btn_xitong has to be right
    // before that tab is ever shown.
    EXPECT_TRUE(dotShown("btn_richang"));
    EXPECT_TRUE(dotShown("btn_xitong"));
    EXPECT_FALSE(bed.isShown("pnl_root/btn_jiangli")) << "the hub's widgets hide under the page";
}

TEST_F(TaskPageTest, TheExperienceListGoesBySubCategoryAndWaitsForEachPrerequisite) {
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    ASSERT_NO_FATAL_FAILURE(openTaskPage());
    ASSERT_NO_FATAL_FAILURE(showTab("btn_lilian"));

    EXPECT_EQ(page()->currentCategory(), VAR_Task_Category_Noraml);
    const std::vector<std::string> names = rowNames();
    // Must stay an ASSERT: with fewer than four names, begin() + 4 below would run past the end of
    // the vector.
    ASSERT_GE(names.size(), 4u);
    // Level 12 and a bound account: the first level goal (group 3) and the binding (group 6).
    EXPECT_THAT(std::vector(names.begin(), names.begin() + 4),
                ElementsAre("等级5", "绑定账号", "通关第1章", "通关第2章"));
    // Level 12 is past 10, but 等级5 is still unclaimed and holds this goal back. Claiming it lets
    // the next goal in, which the claim test relies on.
    EXPECT_THAT(names, Not(Contains("等级10"))) << "reached, but its prerequisite is not claimed";
    EXPECT_TRUE(dotShown("btn_lilian"));
}

TEST_F(TaskPageTest, TheBindAccountTaskFollowsTheChannelInTheListAndInTheDot) {
    struct Case {
        std::optional<std::string> channel;
        bool listed;
        bool dot;
    };
    // The list and the dot do not follow the same channels: on xy the row is gone while the dot
    // still shows, and on tb both are gone. An unset channel behaves like appstore.
    const Case cases[] = {
        {std::nullopt, true, true}, {"appstore", true, true}, {"xy", false, true}, {"tb", false, false}};
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    // Every other reached experience task claimed; the bound account reaches 2601.
    g_User.experienceTaskRecord.complete = {2101, 2102, 2201};
    g_User.isCompleteAccount = 1;
    for (const Case& c : cases) {
        g_appChannel = c.channel;
        // The page is opened anew for each channel, so that both the list and the dot are built
        // from the value just set.
        ASSERT_NO_FATAL_FAILURE(openTaskPage());
        ASSERT_NO_FATAL_FAILURE(showTab("btn_lilian"));
        EXPECT_EQ(rowNamed("绑定账号") != nullptr, c.listed) << c.channel.value_or("unset");
        EXPECT_EQ(dotShown("btn_lilian"), c.dot) << c.channel.value_or("unset");
        pause();
        // The home button closes the page, and the half second after it lets the closing finish
        // before the next case opens the page again.
        ASSERT_TRUE(bed.tap("kTagTaskPage/pnl_root/pnl_biaoqian/btn_zhuye"));
        bed.advance(0.5);
    }
}

TEST_F(TaskPageTest, TheMonthCardRowStaysWithItsDaysAndOffersTheVipPageNearItsEnd) {
    struct Case {
        bool claimed;
        std::optional<double> daysLeft;
        const char* schedule;
        bool goTo;
    };
    // The go-to button is hidden in one case alone, a claimed card with four days left. Three days
    // count as near the end, and a card not yet claimed, or no card at all, keeps the button
    // whatever the days.
    const Case cases[] = {
        {true, 3, "已领取，剩余3天", true},
        {true, 4, "已领取，剩余4天", false},
        {false, 4, "未领取，剩余4天", true},
        {false, std::nullopt, "不是月卡状态", true},
    };
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    for (const Case& c : cases) {
        // 1009 is the month card's task. A claimed task normally loses its row; this one must keep
        // it, so rowNamed has to find it in the claimed cases as well.
        g_User.dailyTaskRecord.complete = c.claimed ? std::vector<int>{1009} : std::vector<int>{};
        // Cleared first so that the case without days does not inherit the end time of the case
        // before it.
        g_User.rechargeMonthCD.reset();
        if (c.daysLeft) {
            // One minute short of whole days: for 3 days the end lies 259200 - 60 = 259140 seconds
            // ahead, and the row must still say 3. A started day therefore counts as a full one,
            // and the time the test itself takes cannot tip the number.
            g_User.rechargeMonthCD = static_cast<std::int64_t>(getClientTime() + *c.daysLeft * kDay - 60);
        }
        ASSERT_NO_FATAL_FAILURE(openTaskPage());
        ui::Widget* row = rowNamed("月卡");
        ASSERT_NE(row, nullptr) << c.schedule;
        EXPECT_EQ(label(*row, {"lbt_schedule"}), c.schedule);
        EXPECT_EQ(shown(*row, {"btn_qianwang"}), c.goTo) << c.schedule;
        pause();
        ASSERT_TRUE(bed.tap("kTagTaskPage/pnl_root/pnl_biaoqian/btn_zhuye"));
        bed.advance(0.5);
    }
}

TEST_F(TaskPageTest, AClaimedRowLeavesTheListWithItsRewardsGivenAndPopped) {
    struct Case {
        const char* tab;
        const char* row;
        std::pair<int, int> claim;
        std::int64_t gold;
        std::size_t rowsLeft;
    };
    // The level goal's claim lets the next level goal in.
    const Case cases[] = {
        {"btn_richang", "普通关卡", {1001, VAR_Task_Category_Daily}, 10000, 10},
        {"btn_lilian", "等级5", {2101, VAR_Task_Category_Noraml}, 0, 30},
        {"btn_xitong", "开服礼包", {kSystemTaskId, VAR_Task_Category_Sys}, 500, 0},
    };
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    ASSERT_NO_FATAL_FAILURE(openTaskPage());
    for (const Case& c : cases) {
        // The page opens on the daily tab, so the first case needs no switch.
        if (std::string(c.tab) != "btn_richang") {
            ASSERT_NO_FATAL_FAILURE(showTab(c.tab));
        }
        ui::Widget* row = rowNamed(c.row);
        ASSERT_NE(row, nullptr) << c.row;
        // Read before the tap because the gold adds up over the cases; each case checks its own
        // gain on top of this amount.
        const std::int64_t gold = g_User.gold.value_or(0);
        pause();
        ASSERT_TRUE(tapInRow(*row));
        // The row goes when the client has taken in the server's messages, so waiting for it to
        // vanish also waits for the reward. The widget pointer must not be used after this point;
        // the lookup goes by name.
        ASSERT_TRUE(settle([&] { return rowNamed(c.row) == nullptr; })) << c.row;

        // Exactly one claim per tap, with the id and the category of the tab it was made on.
        EXPECT_THAT(sentClaims(), ElementsAre(c.claim));
        EXPECT_EQ(rows().size(), c.rowsLeft) << c.row;
        EXPECT_EQ(g_User.gold.value_or(0), gold + c.gold) << c.row;
        // The line above checks the client's amount, this one that the server's save holds the
        // same.
        EXPECT_EQ(server.save().playerinfo->gold(), g_User.gold.value_or(0));
    }
    // The only system task has been claimed, so nothing is left to light its dot.
    EXPECT_FALSE(dotShown("btn_xitong"));
}

TEST_F(TaskPageTest, ARefusedClaimShowsItsTipAndLeavesTheList) {
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    ASSERT_NO_FATAL_FAILURE(openTaskPage());
    const std::vector<std::string> before = rowNames();
    // Sent by hand because the page offers no claim button on an unreached row; this is the way to
    // make the server refuse.
    completeTask request;
    request.set_id(1004); // three arena fights wanted, none fought
    request.set_tasktype(VAR_Task_Category_Daily);
    sendMsg("completeTask", request, "completeTaskResponse");
    ASSERT_TRUE(settle([this] { return tipShown(200000); }));
    EXPECT_EQ(rowNames(), before);
    // 1002 was in the record from the start. That it still stands alone shows that the refusal
    // wrote nothing to the save.
    EXPECT_THAT(server.save().tasks->dailytaskrecord().complete(), ElementsAre(1002));
}

TEST_F(TaskPageTest, AGoToOpensItsTargetAndClosesThePageUnlessRefusedOrAPopUp) {
    struct Case {
        const char* tab;
        const char* row;
        std::optional<int> opened; // the page tag that opens
        bool taskPageStays;
        std::optional<int> tip;
    };
    // Three outcomes: the recharge page opens as a pop-up and the task page stays beneath it, the
    // refused 夺宝 shows tip 20801 and opens nothing, and the hero page takes the task page's place.
    const Case cases[] = {
        {"btn_lilian", "首充", kTagRechargePage, true, std::nullopt},
        {"btn_richang", "夺宝", std::nullopt, true, 20801},
        {"btn_richang", "元宝招募", kTagHeroPage, false, std::nullopt},
    };
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    // 夺宝 starts out reached and would offer its claim button. With the count at zero it is
    // unreached again and shows the go-to button this test taps.
    g_User.dailyTaskRecord.snatch = 0;
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(openTaskPage());
        if (std::string(c.tab) != "btn_richang") {
            ASSERT_NO_FATAL_FAILURE(showTab(c.tab));
        }
        ui::Widget* row = rowNamed(c.row);
        ASSERT_NE(row, nullptr) << c.row;
        // Without this, tip 20801 from the second case could still be found in the third.
        bed.clearTips();
        pause();
        ASSERT_TRUE(tapInRow(*row, {"btn_qianwang"})) << c.row;
        bed.advance(0.5);
        EXPECT_EQ(page() != nullptr, c.taskPageStays) << c.row;
        if (c.opened) {
            EXPECT_NE(GetPageManager().getPage(*c.opened), nullptr) << c.row;
            GetPageManager().destroyPage(*c.opened);
        }
        EXPECT_EQ(tipShown(20801), c.tip.has_value()) << c.row;
        // Some cases leave the task page open, so it is removed here whatever happened, and showUI
        // brings back the hub's widgets that the page had hidden. The next case then starts from
        // the plain hub.
        GetPageManager().destroyPage(kTagTaskPage);
        GetMainScene()->showUI();
        pause();
    }
}

TEST_F(TaskPageTest, AChapterGoToOpensTheWorldMap) {
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    ASSERT_NO_FATAL_FAILURE(openTaskPage());
    ASSERT_NO_FATAL_FAILURE(showTab("btn_lilian"));
    ui::Widget* row = rowNamed("通关第1章");
    ASSERT_NE(row, nullptr);
    pause();
    ASSERT_TRUE(tapInRow(*row, {"btn_qianwang"}));
    bed.advance(0.5);
    // The map is a full page and no pop-up, so the task page has to be gone once it is open.
    EXPECT_NE(GetPageManager().getPage(kTagMapPage), nullptr);
    EXPECT_EQ(page(), nullptr);
}

TEST_F(TaskPageTest, RowsHangFromTheTopThreeApartAndALongListScrolls) {
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    ASSERT_NO_FATAL_FAILURE(openTaskPage());
    auto* list = getwidget<ui::ScrollView>(&page()->uiRoot(), {"slv_list"});
    ASSERT_NE(list, nullptr);
    const double rowHeight = rows().front()->contentSize().height;
    const double step = rowHeight + clsTaskPage::kRowGap;
    // The gap is counted once per row, the outermost one included: eleven rows make eleven steps,
    // not eleven heights and ten gaps.
    EXPECT_DOUBLE_EQ(list->innerContainerSize().height, step * static_cast<double>(rows().size()));

    ASSERT_NO_FATAL_FAILURE(showTab("btn_xitong"));
    ASSERT_EQ(rows().size(), 1u);
    // One row is shorter than the view, and the inner container must then not shrink below the
    // view's height. Otherwise the row would not hang from the top.
    EXPECT_DOUBLE_EQ(list->innerContainerSize().height, list->contentSize().height);
    // y grows upwards, so the first row sits one step, its height plus the gap, below the top edge
    // of the view.
    EXPECT_DOUBLE_EQ(rows().front()->position().y, list->contentSize().height - step);
    EXPECT_DOUBLE_EQ(rows().front()->position().x, list->contentSize().width / 2);
}

TEST_F(TaskPageTest, ASystemTaskShowsAsManyAwardsAsItsRowHasSlots) {
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    ASSERT_NO_FATAL_FAILURE(openTaskPage());
    ASSERT_NO_FATAL_FAILURE(showTab("btn_xitong"));
    ui::Widget* row = rowNamed("开服礼包");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(label(*row, {"lbt_shuoming"}), "开服快乐");
    for (const char* slot : {"pnl_icon_jiangli1", "pnl_icon_jiangli2"}) {
        engine::Node* node = getwidget(row, {slot});
        ASSERT_NE(node, nullptr);
        EXPECT_TRUE(node->isVisible()) << slot;
        // The icon is the slot's child with tag 1. A missing child and one of another class both
        // give null in the cast below, which stops the test before the scale is read.
        engine::Node* icon = node->childByTag(1);
        ASSERT_NE(dynamic_cast<clsIconManager*>(icon), nullptr) << slot;
        EXPECT_DOUBLE_EQ(icon->scale(), 0.9);
    }
    auto* count = getwidget<ui::AtlasLabel>(row, {"pnl_icon_jiangli2", "lba_jiangli"});
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->string(), "X 5");
}

TEST_F(TaskPageTest, ARecordPushRebuildsOnlyTheDailyTab) {
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    ASSERT_NO_FATAL_FAILURE(openTaskPage());
    // The widgets' addresses are compared, not their texts: the tasks are the same before and
    // after, so only new widgets give a rebuild away.
    std::vector<ui::Widget*> before = rows();
    GetPageManager().updatePage(kTagTaskPage);
    EXPECT_NE(rows(), before) << "the daily tab is built anew";

    ASSERT_NO_FATAL_FAILURE(showTab("btn_lilian"));
    before = rows();
    GetPageManager().updatePage(kTagTaskPage);
    // On the experience tab the same widgets must still be there after the update.
    EXPECT_EQ(rows(), before);
}

TEST_F(TaskPageTest, TheTutorialFindsTheTabTheTopRowAndTheHomeButton) {
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    ASSERT_NO_FATAL_FAILURE(openTaskPage());
    ASSERT_NO_FATAL_FAILURE(showTab("btn_lilian"));
    // Puts the page's tag in front and starts from the main scene, so the checks below name just
    // the steps inside the page. A step may be a widget's name, a child's tag, or a list of names
    // followed as one step.
    const auto target = [](std::vector<GuidePathStep> steps) {
        steps.insert(steps.begin(), kTagTaskPage);
        return resolveGuideTarget(GuideTargetPath{kTagMainScene, std::move(steps)});
    };
    EXPECT_EQ(target({std::string("btn_lilian")}), bed.find("kTagTaskPage/pnl_root/btn_lilian"));
    // The number 1 is the tag of the top row, which is why rows must be numbered from the top
    // whenever the list is built.
    EXPECT_EQ(target({std::string("slv_list"), 1}), rows().front());
    engine::Node* home = target({std::vector<std::string>{"pnl_biaoqian", "btn_zhuye"}});
    ASSERT_NE(home, nullptr);

    pause();
    ASSERT_TRUE(bed.tap("kTagTaskPage/pnl_root/pnl_biaoqian/btn_zhuye"));
    bed.advance(0.5);
    EXPECT_EQ(page(), nullptr);
    EXPECT_TRUE(bed.isShown("pnl_root/btn_jiangli")) << "the hub's widgets show again";
}

} // namespace
