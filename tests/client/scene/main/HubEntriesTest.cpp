// The hub's buildings and buttons: a closed gate shows its tip and opens nothing; an open one
// opens the page through the page manager, and the full-screen ones hide the hub's widgets.

#include "CH/ch_common/FunctionGate.h"
#include "HubFixture.h"
#include "client/Session.h"
#include "client/pages/PageManager.h"
#include "client/pages/bossBattle/BossBattlePage.h"
#include "common/logic/define/Tags.h"
#include "support/loopback/LoopbackClient.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using test::HubTest;

// One row for each widget that opens a page. An empty gate means the closed-gate test passes the
// row over, and page is the single tag expected to be open after the tap.
struct EntryCase {
    std::string path;
    std::optional<Enum_Function> gate;
    int page;
    bool hidesUI;
    // A menu button: the menu is expanded first and collapses after.
    bool inMenu = false;
};

const std::string kB = "pnl_root/pnl_world/pnl_orgin/img_world/";
const std::string kMenu = "pnl_root/pnl_mainmenu/";

// The order matters: the world-boss test below takes row 8 by its index, so a row added or removed
// above it would send that test to another entry.
const std::vector<EntryCase> kEntries{
    {kB + "btn_zhenrong", std::nullopt, kTagHeroPage, true},
    {kB + "btn_zhenbaoge", std::nullopt, kTagStoreActionPage, true},
    {kB + "btn_fengshentai", Enum_Function::recruit, kTagHeroPage, true},
    {kB + "btn_jiaopai", std::nullopt, kTagHeroActionPage, true},
    {kB + "btn_nimingtai", Enum_Function::EquipmentIntensify, kTagEquipActionPage, true},
    {kB + "btn_kunlunxianjing", std::nullopt, kTagActivityPage, true},
    {kB + "btn_lilian", std::nullopt, kTagMapPage, true},
    {kB + "btn_penglaidao", Enum_Function::PVP, kTagRodeoActionPage, true},
    {kB + "btn_shijieboss", Enum_Function::WorldBoss, kTagBossBattlePage, true},
    {kB + "btn_xunxian", Enum_Function::Explore, kTagExplorePage, false},
    {kB + "btn_xianpai", Enum_Function::Faction, kTagClanOperationPage, false},
    {"pnl_root/btn_chongzhi", std::nullopt, kTagRechargePage, false},
    {"pnl_root/btn_jiangli", std::nullopt, kTagTaskPage, true},
    {"pnl_root/btn_denglujiangli", std::nullopt, kTagLoginAwardPage, false},
    {"pnl_root/pnl_juesexinxi/img_touxiang01", std::nullopt, kTagRoleInfoPage, false},
    {"pnl_root/pnl_world/pnl_sky/btn_zhaixinglou", Enum_Function::StarTower, kTagFloorActionPage, false},
    {kMenu + "btn_huoban", std::nullopt, kTagHeroPage, true, true},
    {kMenu + "btn_zhuangbei", std::nullopt, kTagBagPage, true, true},
    {kMenu + "btn_paihangbang", Enum_Function::Rank, kTagRankPage, true, true},
    {kMenu + "btn_set", std::nullopt, kTagSettingPage, false, true},
    {kMenu + "btn_tujian", std::nullopt, kTagCollectionPage, true, true},
};

class HubEntriesTest : public HubTest {
protected:
    // Taps the entry on a fresh hub (the menu expanded first for a menu button).
    void tapOnFreshHub(const EntryCase& entry) {
        // A new hub for each row keeps a page, a hidden widget tree or an expanded menu from one
        // row out of the next. A failed ASSERT in this helper leaves only the helper, so the
        // caller's own checks still run after it.
        hub = runHub();
        pause();
        if (entry.inMenu) {
            ASSERT_TRUE(bed.tap("pnl_root/pnl_mainmenu/btn_menu"));
            bed.advance(0.5);
            ASSERT_TRUE(hub->menu().isExpanded());
        }
        // Clears the tips just before the tap, so that those the caller counts come from this
        // entry and not from building the hub or expanding the menu.
        bed.clearTips();
        ASSERT_TRUE(bed.tap(entry.path)) << bed.missing();
    }

    void TearDown() override {
        // Released before the base class tears down the rest, and while the server, a member of
        // this fixture, is still alive.
        net.reset();
        HubTest::TearDown();
    }

    std::shared_ptr<clsMainScene> hub;
    // The leaderboard asks the server for its boards as it opens.
    loopback::GameServer server;
};

TEST_F(HubEntriesTest, AClosedGateShowsItsTipAndOpensNothing) {
    setPlayerLevel(1);
    int closed = 0;
    for (const EntryCase& entry : kEntries) {
        // The check gives 0 for an open feature and otherwise the id of the tip to show. Rows
        // without a gate, or already open at level 1, have nothing to refuse and are skipped.
        if (!entry.gate || ch_checkFunctionOpenned(*entry.gate, 1, 0) == 0) {
            continue;
        }
        SCOPED_TRACE(entry.path);
        ++closed;
        tapOnFreshHub(entry);
        ASSERT_EQ(bed.tips().size(), 1U);
        // The same call that picked the row gives the expected id, so the test keeps no list of
        // tip numbers that could drift from the rules.
        EXPECT_EQ(bed.tips().front().id, ch_checkFunctionOpenned(*entry.gate, 1, 0));
        EXPECT_TRUE(bed.pageTags().empty());
        EXPECT_TRUE(hub->uiRoot().isVisible());
        EXPECT_EQ(hub->menu().isExpanded(), entry.inMenu) << "a refused gate leaves the menu as it was";
    }
    EXPECT_GT(closed, 0) << "level 1 opens every gate: the case shows nothing";
}

TEST_F(HubEntriesTest, AnOpenGateOpensThePageAndTheFullScreenOnesHideTheHub) {
    ASSERT_TRUE(test::connectToLoopback(server));
    // Level 80 and VIP 15 are meant to satisfy every gate in the table. A gate that still refuses
    // shows up as a tip, which the loop does not allow.
    setPlayerLevel(80);
    g_User.vip = 15;
    for (const EntryCase& entry : kEntries) {
        SCOPED_TRACE(entry.path);
        tapOnFreshHub(entry);
        EXPECT_TRUE(bed.tips().empty());
        // Compares the whole list, so a second page left open fails the row just as a wrong page
        // does.
        EXPECT_EQ(bed.pageTags(), std::vector<int>{entry.page});
        EXPECT_EQ(hub->uiRoot().isVisible(), !entry.hidesUI);
        EXPECT_FALSE(hub->menu().isExpanded());
        EXPECT_TRUE(bed.isShown("kTagMainScene/pnl_gonggao")) << "the marquee stays";
    }
}

// Every picture the hub and the pages behind its entries show is in the resource folder: the
// engine logs each one it cannot find.
TEST_F(HubEntriesTest, TheHubAndEveryPageBehindItsEntriesFindAllTheirPictures) {
    setPlayerLevel(80);
    g_User.vip = 15;
    // Drops what was logged before the loop but not between rows, so the final check covers all
    // the entries together and names each missing picture.
    log.clear();
    for (const EntryCase& entry : kEntries) {
        tapOnFreshHub(entry);
        // Gives each page a second to run, so pictures it asks for only after opening are logged
        // too.
        bed.advance(1);
    }
    EXPECT_EQ(log.missingPictures(), std::vector<std::string>{});
}

TEST_F(HubEntriesTest, TheWorldBossEntryOpensItsPageInPlaceOfTheHubsWidgets) {
    setPlayerLevel(80);
    // Row 8 is btn_shijieboss. The cast checks the class of the page registered under the tag,
    // which the table test does not look at.
    tapOnFreshHub(kEntries[8]);
    EXPECT_NE(dynamic_cast<clsBossBattlePage*>(GetPageManager().getPage(kTagBossBattlePage)), nullptr);
    EXPECT_FALSE(hub->uiRoot().isVisible());
}

TEST_F(HubEntriesTest, AClanMemberReachesTheClanHomeAndADecorationOpensNothing) {
    setPlayerLevel(80);
    // A nonzero faction id sends the same building to the clan home. In the table test, where no
    // id is set, it opens kTagClanOperationPage.
    g_User.factionID = 7;
    hub = runHub();
    pause();
    ASSERT_TRUE(bed.tap(kB + "btn_xianpai"));
    EXPECT_EQ(bed.pageTags(), std::vector<int>{kTagClanHomePage});
    // The list of pages must be empty again before the second tap, or the clan home would be
    // mistaken for something the decoration opened.
    GetPageManager().destroyPage(kTagClanHomePage);
    pause();
    // The tap's own result is left unchecked, since what counts is that no page opens and the hub
    // stays visible.
    bed.tap(kB + "img_taoshu");
    EXPECT_TRUE(bed.pageTags().empty());
    EXPECT_TRUE(hub->uiRoot().isVisible());
}

} // namespace
