// The shop screen: the tab each opener shows, the tab buttons behind their feature gates, the
// refresh clock the rolled shops share, and the ways in from the hub and the refine tab.

#include "StoreFixture.h"
#include "client/Session.h"
#include "client/pages/PageManager.h"
#include "client/pages/heroAction/HeroActionPage.h"
#include "client/pages/store/MallStorePage.h"
#include "client/pages/store/PrestigeStorePage.h"
#include "client/pages/store/RolledStorePage.h"
#include "client/scene/main/MainScene.h"
#include "client/utils/game/GameGlobals.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"

#include <gmock/gmock.h>

namespace {

using test::StoreTest;
using ::testing::ElementsAre;

// A null result means the shop is closed, which the hub and refine tests below rely on once the
// screen has been left.
clsStoreActionPage* shopInScene() {
    return clsStoreActionPage::running();
}

// Each feature page opens the screen on its tab, and only that tab is made.
TEST_F(StoreTest, EveryShopFeaturePageOpensTheScreenOnItsTab) {
    ASSERT_NO_FATAL_FAILURE(start());
    const struct {
        FunctionPage id;
        int kind;
        int tabTag;
    } cases[] = {
        {FunctionPage::MallStore, kStoreActionMall, kTagMallStorePage},
        {FunctionPage::SoulStore, kStoreActionSoul, kTagSoulStorePag},
        {FunctionPage::MysteryStore, kStoreActionMystery, kTagMysteryStorePage},
        {FunctionPage::PrestigeStore, kStoreActionPrestige, kTagPrestigeStorePage},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.kind);
        GetPageManager().showFunctionPage(each.id);
        bed.advance(1);
        clsStoreActionPage* shop = shopInScene();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->kCurrentActionType(), each.kind);
        EXPECT_TRUE(bed.isShown(StoreTest::tabPath(each.tabTag, "")));
        // Walks all four kinds, so the three tabs that must not exist are checked along with the
        // one that must; a screen that built its tabs up front would fail here.
        for (const int other :
             {kStoreActionMall, kStoreActionSoul, kStoreActionMystery, kStoreActionPrestige}) {
            EXPECT_EQ(shop->tabPage(other) != nullptr, other == each.kind) << "tab " << other;
        }
        // The screen goes away before the next opener runs. Otherwise the next pass could find
        // this one, with its tab already made, and the one-tab check would fail.
        shop->destroy();
        bed.advance(0.1);
    }
}

TEST_F(StoreTest, AKindOutsideTheTabsShowsTheMysteryShopWhoseButtonThenDoesNothing) {
    ASSERT_NO_FATAL_FAILURE(start());
    clsStoreActionPage& shop = open(9);
    // The fallback is stored as the current kind, not just drawn, so the tap below counts as a tap
    // on the tab already showing.
    EXPECT_EQ(shop.kCurrentActionType(), kStoreActionMystery);
    ASSERT_TRUE(bed.tap("kTagStoreActionPage/pnl_root/pnl_biaoqian/btn_shenmishangdian"));
    bed.advance(0.5);
    EXPECT_EQ(shop.kCurrentActionType(), kStoreActionMystery);
    // No mall page exists yet, so the fallback did not pass through the mall tab on its way to the
    // mystery shop.
    EXPECT_EQ(shop.mallStore(), nullptr);
    EXPECT_TRUE(bed.tips().empty());
    ASSERT_TRUE(bed.tap("kTagStoreActionPage/pnl_root/pnl_biaoqian/btn_shangcheng"));
    bed.advance(0.5);
    EXPECT_EQ(shop.kCurrentActionType(), kStoreActionMall);
    // The mystery shop is remembered as the last kind although it was reached by fallback and
    // never asked for by its own number.
    EXPECT_EQ(shop.kLastActionType(), kStoreActionMystery);
    EXPECT_FALSE(bed.isShown(StoreTest::tabPath(kTagMysteryStorePage, "")));
}

// Below their levels the soul, prestige and mystery buttons show their gate's tip and the mall
// stays; above, each shows its tab.
TEST_F(StoreTest, TabButtonsAskTheirFeatureGates) {
    const struct {
        const char* button;
        int kind;
        TipId closedTip;
    } cases[] = {
        {"btn_hunyushangdian", kStoreActionSoul, 3017},
        {"btn_shengwangshangdian", kStoreActionPrestige, 3016},
        {"btn_shenmishangdian", kStoreActionMystery, 3010},
    };
    // Level 12 lies below all three gates and 30 satisfies them. The soul button, for example,
    // leaves the mall showing with tip 3017 at 12, and switches to the soul tab with no tip at 30.
    for (const int level : {12, 30}) {
        SCOPED_TRACE(level);
        ASSERT_NO_FATAL_FAILURE(start({.level = level}));
        for (const auto& each : cases) {
            // The shop is opened anew for each button so that every case starts on the mall; at
            // level 30 the button before has left another tab showing.
            clsStoreActionPage& shop = open();
            // The check at level 12 expects exactly one tip, so one left over from the previous
            // button would break it.
            bed.clearTips();
            ASSERT_TRUE(bed.tap(std::string("kTagStoreActionPage/pnl_root/pnl_biaoqian/") + each.button));
            bed.advance(0.5);
            if (level == 12) {
                EXPECT_EQ(shop.kCurrentActionType(), kStoreActionMall) << each.button;
                EXPECT_THAT(tipIds(), ElementsAre(each.closedTip));
            } else {
                EXPECT_EQ(shop.kCurrentActionType(), each.kind) << each.button;
                EXPECT_TRUE(bed.tips().empty());
            }
        }
        // The screen is closed before net is let go, and both are done before start() runs again
        // for the other level.
        close();
        net.reset();
    }
}

// The clock counts down to the server's roll time in both rolled shops and stops at zero;
// the client asks for nothing when it gets there.
TEST_F(StoreTest, TheRolledShopsShareOneRefreshClock) {
    ASSERT_NO_FATAL_FAILURE(start());
    clsStoreActionPage& shop = open(kStoreActionMystery);
    // Opening on the mystery tab and then switching to soul makes both pages, so both labels can
    // be read although only the soul one is showing.
    shop.showAction(kStoreActionSoul);
    const std::string mystery = StoreTest::tabPath(kTagMysteryStorePage, "pnl_shuaxinxinxi/lbt_daojishi");
    const std::string soul = StoreTest::tabPath(kTagSoulStorePag, "pnl_shuaxinxinxi/lbt_daojishi");
    // Counted after both tabs are open, so whatever opening them sent is left out of the
    // comparison at the end.
    const std::size_t sent = server->frames().size();
    const struct {
        double ahead;
        // 3725 is 3600 + 2 * 60 + 5, hence 01:02:05. A roll time 30 seconds past stays at zero
        // instead of going negative, and the large value after it shows that a stopped clock
        // starts again. 360000 is 100 full hours: hours neither roll over into days nor get cut to
        // two digits.
        const char* clock;
    } cases[] = {{3725, "01:02:05"}, {-30, "00:00:00"}, {360000, "100:00:00"}, {59, "00:00:59"}};
    for (const auto& each : cases) {
        pushPlayer([&](PlayerInfoMsg& player) {
            // The message carries the moment of the roll, not the time left, so the offset is
            // added to the client's own time. The cast drops the fraction of a second.
            player.set_shoprefreshcd(static_cast<std::int64_t>(getClientTime() + each.ahead));
        });
        bed.advance(1);
        EXPECT_EQ(bed.text(mystery), each.clock);
        EXPECT_EQ(bed.text(soul), each.clock);
    }
    bed.advance(5);
    // The span covers every push above, including the one whose roll time had already passed, so
    // reaching zero triggers no request either.
    EXPECT_EQ(server->frames().size(), sent) << "the clock sends nothing";
}

TEST_F(StoreTest, AFreshRolledTabShowsAnEmptyClockUntilTheNextStep) {
    ASSERT_NO_FATAL_FAILURE(start());
    clsStoreActionPage& shop = open();
    bed.advance(0.3);
    shop.showAction(kStoreActionMystery);
    const std::string clock = StoreTest::tabPath(kTagMysteryStorePage, "pnl_shuaxinxinxi/lbt_daojishi");
    // Read with no step between showAction() and here; even one could let the clock fill in its
    // text.
    EXPECT_EQ(bed.text(clock), "");
    bed.advance(1);
    // Only checked for being filled, because this test pushes no roll time of its own to compare
    // with.
    EXPECT_NE(bed.text(clock), "");
}

TEST_F(StoreTest, TheHubsShopBuildingOpensTheMallAndHomeShowsTheHubAgain) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(bed.tap("kTagMainScene/pnl_root/pnl_world/pnl_orgin/img_world/btn_zhenbaoge"));
    bed.advance(1);
    clsStoreActionPage* shop = shopInScene();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->kCurrentActionType(), kStoreActionMall);
    EXPECT_TRUE(bed.isShown(StoreTest::tabPath(kTagMallStorePage, "slv_shangcheng")));
    ASSERT_TRUE(bed.tap("kTagStoreActionPage/pnl_root/pnl_biaoqian/btn_zhuye"));
    bed.advance(1);
    EXPECT_EQ(shopInScene(), nullptr);
    ASSERT_NE(GetMainScene(), nullptr);
    // The hub's scene has to be visible again, not merely exist, since it could still be there but
    // hidden.
    EXPECT_TRUE(GetMainScene()->uiRoot().isVisible());
}

// The refine tab's shop button opens the real soul shop, and the soul shop's refine button
// leads back to the refine tab.
TEST_F(StoreTest, TheRefineTabAndTheSoulShopLeadToEachOther) {
    ASSERT_NO_FATAL_FAILURE(start());
    // This pointer keeps the page object alive to the end of the test, so the later null from
    // running() means the page has left the screen, not that it was freed.
    auto cultivation = std::make_shared<clsHeroActionPage>(kHeroActionRefine);
    cultivation->show();
    bed.advance(1);
    ASSERT_TRUE(bed.tap("kTagHeroActionPage/pnl_root/pnl_xinxi/kTagRefinePage/pnl_root/pnl_caozuoqu/img_ditu/"
                        "btn_shangdian"));
    bed.advance(1);
    clsStoreActionPage* shop = shopInScene();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->kCurrentActionType(), kStoreActionSoul);
    EXPECT_EQ(clsHeroActionPage::running(), nullptr) << "the shop takes the cultivation screen's place";
    ASSERT_TRUE(bed.tap(StoreTest::tabPath(kTagSoulStorePag, "img_ditu/btn_lianhua")));
    bed.advance(1);
    ASSERT_NE(clsHeroActionPage::running(), nullptr);
    EXPECT_EQ(clsHeroActionPage::running()->kCurrentActionType(), kHeroActionRefine);
    EXPECT_EQ(shopInScene(), nullptr);
    // The refine page reached from the soul shop is still running, so the test closes it itself
    // before teardown.
    clsHeroActionPage::running()->destroy();
}

// The mall's gift-pack red dot and its "new" mark follow what the record leaves to buy.
TEST_F(StoreTest, TheGiftPackMarksFollowWhatIsLeftToBuy) {
    ASSERT_NO_FATAL_FAILURE(start({.vip = 1}));
    clsStoreActionPage& shop = open();
    bed.advance(0.3);
    const std::string tabButton = "kTagStoreActionPage/pnl_root/pnl_biaoqian/btn_shangcheng";
    // The same child tag is looked up again after the push, so the dot is shown to be there first
    // and its later absence means something.
    EXPECT_NE(bed.childWithTag(tabButton, 1024), nullptr);
    ASSERT_TRUE(bed.tap(StoreTest::tabPath(kTagMallStorePage, "btn_libao")));
    bed.advance(1);
    // Looked up after the gift-pack button was tapped: opening the packs does not clear the mark,
    // only buying them does.
    EXPECT_NE(
        bed.childWithTag(StoreTest::tabPath(kTagMallStorePage, "btn_libao"), clsMallStorePage::kNewMarkTag),
        nullptr);
    // Every pack bought: the push takes both marks away.
    pushPlayer([](PlayerInfoMsg& player) {
        // Each pack goes into both records: its sell count is set to the row's unique value, so a
        // row with 3 gets 3, and its id is added to the gift-bag list.
        for (const GoodsRow& goods : g_goodsConfig) {
            if (goods.shopType == VAR_SHOP_LIBAO) {
                GoodsBuyRecordMsg& bought = *player.mutable_goodsbuyrecord()->add_items();
                bought.set_id(goods.id);
                bought.set_sellcount(goods.unique);
                player.mutable_giftbagbuyrecord()->add_items(goods.id);
            }
        }
    });
    // No tap and no reopening happens between the push and the checks, so the open screen has to
    // update its marks from the push alone.
    bed.advance(0.3);
    EXPECT_EQ(bed.childWithTag(tabButton, 1024), nullptr);
    EXPECT_EQ(
        bed.childWithTag(StoreTest::tabPath(kTagMallStorePage, "btn_libao"), clsMallStorePage::kNewMarkTag),
        nullptr);
    (void)shop;
}

} // namespace
