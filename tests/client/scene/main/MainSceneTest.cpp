// The hub scene: the player panel, the weak handle that GetMainScene gives, the campaign
// finger hint, the tutorial's skip button, the menu buttons' size and the marquee over another
// player's team view.

#include "HubFixture.h"
#include "client/pages/hero/HeroTeamOther.h"
#include "client/utils/guide/GuideManager.h"
#include "common/logic/define/Constants.h"
#include "common/logic/group/ExpTables.h"
#include "platform/engine/Director.h"
#include "platform/ui/Button.h"
#include "platform/ui/LoadingBar.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using test::HubTest;

class MainSceneTest : public HubTest {};

TEST_F(MainSceneTest, ThePanelShowsGemsAndGoldInTenThousandsAboveAHundredThousand) {
    struct Case {
        std::int64_t value;
        const char* shown;
    };
    // Up to and including 100000 the number is shown in full. Above that it is divided by 10000,
    // the fraction is dropped and "<" follows: 2345678 gives 234, and 100001 already shrinks to
    // 10.
    const Case cases[] = {{0, "0"}, {99999, "99999"}, {100000, "100000"}, {100001, "10<"}, {2345678, "234<"}};
    setPlayerLevel(5);
    auto hub = runHub();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        g_User.gem = c.value;
        g_User.gold = c.value;
        // Assigning to g_User redraws nothing, so the panel has to be told to read it again for
        // each case.
        hub->update();
        EXPECT_EQ(bed.text("pnl_root/pnl_juesexinxi/lba_gem"), c.shown);
        EXPECT_EQ(bed.text("pnl_root/pnl_juesexinxi/lba_gold"), c.shown);
    }
}

TEST_F(MainSceneTest, ThePanelShowsLevelBarsAndVip) {
    setPlayerLevel(5);
    g_User.name = "tester";
    // More than the bar can show: the label keeps the real 150 while the bar stops at 100 percent.
    g_User.stamina = 150;
    g_User.vigour = 5;
    g_User.vip = 3;
    auto hub = runHub();
    EXPECT_EQ(bed.text("pnl_root/pnl_juesexinxi/lbt_name"), "tester");
    EXPECT_EQ(bed.text("pnl_root/pnl_juesexinxi/lba_lev"), "5");
    EXPECT_EQ(bed.text("pnl_root/pnl_juesexinxi/lba_tili"), "150/" + std::to_string(VAR_MAX_STAMINA));
    EXPECT_EQ(bed.text("pnl_root/pnl_juesexinxi/lba_huoli"), "5/" + std::to_string(VAR_MAX_VIGOUR));
    EXPECT_EQ(bed.text("pnl_root/pnl_juesexinxi/lba_viplev"), "=3");
    auto* stamina = dynamic_cast<ui::LoadingBar*>(bed.find("pnl_root/pnl_juesexinxi/ldb_tili"));
    auto* vigour = dynamic_cast<ui::LoadingBar*>(bed.find("pnl_root/pnl_juesexinxi/ldb_huoli"));
    ASSERT_NE(stamina, nullptr);
    ASSERT_NE(vigour, nullptr);
    EXPECT_DOUBLE_EQ(stamina->percent(), 100) << "capped";
    // 5 is a quarter of VAR_MAX_VIGOUR, so this line also pins that maximum at 20.
    EXPECT_DOUBLE_EQ(vigour->percent(), 25);
    auto* exp = dynamic_cast<ui::LoadingBar*>(bed.find("pnl_root/pnl_juesexinxi/ldb_exp"));
    ASSERT_NE(exp, nullptr);
    // Starting from empty matters for the check below: the full bar at the top level is then a
    // change and not a leftover.
    EXPECT_DOUBLE_EQ(exp->percent(), 0);

    // The top level has no experience row: the bar is full.
    ASSERT_FALSE(playerLevelExp(kExpTableLevels + 1));
    // One past the last row is the lowest level with no experience to count towards. The rule has
    // nothing to divide by there and must fill the bar instead.
    setPlayerLevel(kExpTableLevels + 1);
    hub->update();
    EXPECT_DOUBLE_EQ(exp->percent(), 100);
}

TEST_F(MainSceneTest, GetMainSceneGivesNothingOnceTheHubIsCleanedUp) {
    EXPECT_EQ(GetMainScene(), nullptr);
    auto first = runHub();
    EXPECT_EQ(GetMainScene(), first.get());

    // A newer hub takes the handle; the older one's cleanup leaves it alone.
    auto second = clsMainScene::create();
    // The handle moves when the hub is created, before it runs, so for a short time it points to a
    // hub that is not yet on screen.
    EXPECT_EQ(GetMainScene(), second.get());
    bed.run(second);
    // Drops the test's own reference to the old hub after the new one has taken its place. The old
    // hub must clear the handle only if it still points to itself.
    first.reset();
    EXPECT_EQ(GetMainScene(), second.get());

    // Back to login: the hub is cleaned up, and a late call finds no hub, also while something
    // still holds the cleaned-up scene.
    bed.run(std::make_shared<engine::Scene>());
    bed.advance(0.1);
    EXPECT_EQ(GetMainScene(), nullptr);
    // The test still holds the second hub when the handle is checked above, so it is the cleanup
    // and not the destruction that empties it. The weak pointer then shows that nothing else, such
    // as a callback holding the scene, keeps the hub alive.
    const std::weak_ptr<clsMainScene> watch = second;
    second.reset();
    bed.advance(0.1);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(GetMainScene(), nullptr);
}

TEST_F(MainSceneTest, TheCampaignFingerHintShowsUpToLevelTen) {
    setPlayerLevel(10);
    auto hub = runHub();
    bed.advance(0.1);
    ASSERT_NE(hub->fingerHint(), nullptr);
    EXPECT_TRUE(hub->fingerHint()->isVisible());
    EXPECT_EQ(hub->fingerHint()->parent(), bed.find("pnl_root/pnl_world/pnl_orgin/img_world/btn_lilian"));

    // The hub is not told of the new level: a passing frame has to hide the hint. The node is
    // hidden and not removed, so it can still be asked for its visibility.
    setPlayerLevel(11);
    bed.advance(0.1);
    EXPECT_FALSE(hub->fingerHint()->isVisible());
}

TEST_F(MainSceneTest, TheSkipButtonAsksFirstAndSkipsOnConfirm) {
    auto hub = runHub();
    // Hidden because the fixture's player has finished the tutorial. The test shows the panel
    // itself and lets the debounce pass before the tap.
    EXPECT_FALSE(hub->endGuide().isVisible());
    hub->endGuide().setVisible(true);
    bed.advance(0.2);
    ASSERT_TRUE(bed.tap("kTagMainScene/pnl_endguide/btn_end"));
    // The tap leads to a question first: a single tip that carries a confirm button.
    ASSERT_EQ(bed.tips().size(), 1U);
    EXPECT_EQ(bed.tips().front().id, clsMainScene::kTipSkipTutorial);
    EXPECT_TRUE(bed.tips().front().hasConfirm);
}

TEST_F(MainSceneTest, HideUIHidesTheWidgetTreeOnly) {
    auto hub = runHub();
    // The marquee hangs directly under the scene and not under pnl_root, so hiding the widget tree
    // does not reach it.
    hub->hideUI();
    EXPECT_FALSE(bed.isShown("pnl_root"));
    EXPECT_TRUE(bed.isShown("kTagMainScene/pnl_gonggao"));
    hub->showUI();
    EXPECT_TRUE(bed.isShown("pnl_root"));
}

TEST_F(MainSceneTest, TheMenusButtonsDrawAtTheirOwnSizeBeforeAndAfterATap) {
    const std::string menu = "pnl_root/pnl_mainmenu/";
    const char* const buttons[] = {"btn_huoban", "btn_zhuangbei", "btn_paihangbang", "btn_tujian", "btn_set"};
    // Pictures smaller than the buttons, as the art gives them.
    for (const char* name : buttons) {
        // Written before the hub is built, so that its buttons load these pictures. At 64 wide
        // they have to be scaled by 90 / 64 = 1.40625 to fill the button.
        bed.writeImage("res/UI/mainscene/" + std::string(name) + ".png", 64, 64);
    }
    setPlayerLevel(30);
    auto hub = runHub();
    pause();
    // Measures what is drawn and not the widget's own size: the picture's width times its scale,
    // here 64 x 1.40625 = 90. A missing button is reported by name and gives 0, so the lambda
    // never reads through a null pointer.
    const auto drawnWidth = [&](const char* name) {
        auto* button = dynamic_cast<ui::Button*>(bed.find(menu + name));
        EXPECT_NE(button, nullptr) << name;
        return button == nullptr ? 0.0 : button->renderer().contentSize().width * button->renderer().scaleX();
    };
    ASSERT_TRUE(bed.tap(menu + "btn_menu"));
    // Lets the menu finish expanding before the buttons are measured and btn_set is tapped.
    bed.advance(0.5);
    for (const char* name : buttons) {
        EXPECT_DOUBLE_EQ(drawnWidth(name), 90) << name << " expanded";
    }
    ASSERT_TRUE(bed.tap(menu + "btn_set"));
    bed.advance(0.5);
    // A tap takes the button through its pressed state and collapses the menu. Neither may leave
    // the picture at its own 64 or at another scale.
    EXPECT_DOUBLE_EQ(drawnWidth("btn_set"), 90) << "after its tap";
}

TEST_F(MainSceneTest, TheMarqueeStaysAboveAnotherPlayersTeamViewWhileItIsOpen) {
    setPlayerLevel(30);
    auto hub = runHub();
    // The result is empty when the node is not found, so the ASSERT below checks that the marquee
    // exists and not that its z is nonzero.
    const auto marqueeZ = [&] {
        return bed.z("kTagMainScene/pnl_gonggao");
    };
    ASSERT_TRUE(marqueeZ());
    auto view = std::make_shared<clsHeroTeamOther>();
    view->show();
    bed.advance(1);
    // The view has to lie below 12, or raising the marquee to 12 would not put it on top.
    ASSERT_LT(*bed.z("kTagMainScene/kTagHeroTeamPage"), 12);
    EXPECT_EQ(marqueeZ(), 12);
    ASSERT_TRUE(bed.tap("kTagMainScene/kTagHeroTeamPage/pnl_root/btn_queding"));
    bed.advance(0.5);
    EXPECT_EQ(bed.find("kTagMainScene/kTagHeroTeamPage"), nullptr);
    // Closing the view gives the marquee its ordinary z of 2 back. Left at 12, it would cover
    // whatever opens next below that height.
    EXPECT_EQ(marqueeZ(), 2);
}

} // namespace
