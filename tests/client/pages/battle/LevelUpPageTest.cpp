/*
 * Shows the level-up page over the running battle or over the hub, drives it with taps and
 * simulated seconds, and reads back its widgets, the running scene, the page manager and the time
 * scale. Each test builds a record with levelUp() and hands it to showOver(), which first brings
 * the wanted scene to the front. Where the page stands decides what a tap leads to: over the hub
 * it closes itself and opens the feature at once, under the battle the feature is queued until the
 * hub runs again. Time moves only through bed.advance(), so each wait is counted against the
 * lengths in kTapsTaken.
 */
#include "client/pages/battle/LevelUpPage.h"

#include "BattlePagesFixture.h"
#include "client/pages/PageManager.h"
#include "client/scene/main/MainScene.h"
#include "client/utils/game/GameGlobals.h"
#include "client/utils/richtext/clsRichText.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"

#include <memory>
#include <string>

namespace {

using test::ClientBed;

const std::string kBoard = "kTagLevelUpPage/pnl_root/pnl_content/img_bg/img_ditushengji";
// The entrance 0.3 s, the burst 0.6 s and its end 0.1 s later, then 0.5 s before taps close.
constexpr double kTapsTaken = 0.3 + 0.6 + 0.1 + 0.5;
// A level whose announcement opens the world boss, with its own button image.
constexpr int kBossLevel = 19;

// The old level is derived as one below the new one, so the default record goes from 18 to 19 and
// levelUp(3) from 2 to 3. The pairs 30, 42 and 5, 6 are the before and after values the first test
// reads back from the board.
LeadUpLevel levelUp(int newLevel = kBossLevel) {
    return {test::kLeadId, newLevel - 1, newLevel, 30, 42, 5, 6};
}

class LevelUpPage : public test::BattlePagesTest {
protected:
    // Leaves a scene that already runs alone and otherwise pops exactly once, so the wanted scene
    // must be running or lie directly beneath the running one.
    std::shared_ptr<clsLevelUpPage> showOver(clsTransitionScene& scene, const LeadUpLevel& record) {
        if (bed.scene() != &scene) {
            // show() is given no scene, so the change has to be complete before the page is
            // created; the extra frame lets the director carry out the pop.
            engine::director().popScene();
            bed.advance(ClientBed::kFrameSeconds);
        }
        auto page = clsLevelUpPage::create(record);
        page->show();
        return page;
    }
};

TEST_F(LevelUpPage, ItShowsTheNumbersThePortraitAndTheNewFeature) {
    // Set before the page is shown, because the time scale expected below is this value and not
    // the normal 1.
    g_speed = 1.5;
    auto page = showOver(*battle, levelUp());
    EXPECT_EQ(engine::director().scheduler().timeScale(), 1.5);
    EXPECT_EQ(page->localZOrder(), clsLevelUpPage::kZOrder);
    EXPECT_EQ(bed.text(kBoard + "/lba_dengji1"), "18");
    EXPECT_EQ(bed.text(kBoard + "/lba_dengji2"), "19");
    EXPECT_EQ(bed.text(kBoard + "/lba_tili1"), "30");
    EXPECT_EQ(bed.text(kBoard + "/lba_tili2"), "42");
    EXPECT_EQ(bed.text(kBoard + "/lba_huoli1"), "5");
    EXPECT_EQ(bed.text(kBoard + "/lba_huoli2"), "6");
    EXPECT_EQ(bed.texture(kBoard + "/img_zhujue"), bodyOf(test::kLeadType));
    EXPECT_EQ(page->newFunctionType(), FunctionPage::BossBattle);
    EXPECT_TRUE(bed.isShown(kBoard + "/btn_qianwang"));
    EXPECT_TRUE(bed.isShown(kBoard + "/pnl_wenzi"));
    // The cast gives null if the panel's first child is some other node, and the assertion then
    // stops the test before content() is read through it.
    const auto* text = dynamic_cast<clsRichText*>(bed.find(kBoard + "/pnl_wenzi")->children().front().get());
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->content().asText().starts_with("#FF993300"));
}

TEST_F(LevelUpPage, ALevelWithoutAFeaturePageOpensNothing) {
    // The button is shown for this level too, so its visibility does not tell whether a feature
    // page exists; newFunctionType() does.
    auto page = showOver(*battle, levelUp(3));
    EXPECT_FALSE(page->newFunctionType().has_value());
    EXPECT_TRUE(bed.isShown(kBoard + "/btn_qianwang"));
}

TEST_F(LevelUpPage, ALeadOutsideTheLineupKeepsTheLayoutsPortrait) {
    // Benching comes before the page is built, so the page finds no lead in the lineup when it
    // picks the portrait.
    benchTheLead();
    showOver(*battle, levelUp());
    EXPECT_EQ(bed.texture(kBoard + "/img_zhujue"), "res/UI/shengji/img_zhujue.png");
}

TEST_F(LevelUpPage, UnderTheBattleTapsCloseItOnlyAfterTheBurst) {
    auto page = showOver(*battle, levelUp());
    int closed = 0;
    page->setDestroyListener([&] { ++closed; });
    // kTapsTaken is 1.5 s: this tap falls at 1.4 s and is refused, the next one at 1.6 s is taken.
    bed.advance(kTapsTaken - 0.1);
    bed.tap("kTagLevelUpPage/pnl_root");
    EXPECT_EQ(closed, 0);
    bed.advance(0.2);
    ASSERT_TRUE(page->bSkipShow());
    bed.tap("kTagLevelUpPage/pnl_root");
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(bed.isShown("kTagLevelUpPage")); // it goes with the scene its listener leaves
}

TEST_F(LevelUpPage, OverTheHubItClosesOnceAndFadesAway) {
    auto page = showOver(*hub, levelUp());
    int closed = 0;
    page->setDestroyListener([&] { ++closed; });
    // The closing tap comes at 1.6 s. The second tap follows 0.1 s later, while the page is still
    // fading, and must not call the listener again; 0.25 s after the first tap the page is gone.
    bed.advance(kTapsTaken + 0.1);
    bed.tap("kTagLevelUpPage/pnl_root");
    bed.advance(0.1);
    bed.tap("kTagLevelUpPage/pnl_root"); // during the fade
    EXPECT_EQ(closed, 1);
    bed.advance(0.15);
    EXPECT_EQ(bed.find("kTagLevelUpPage"), nullptr);
}

TEST_F(LevelUpPage, TheGoButtonOverTheHubOpensTheFeatureAtOnce) {
    // A real main scene takes the hub's place, since the test reads the visibility of its widgets.
    // The battle is popped first so that replaceScene() exchanges the hub and not the battle.
    auto mainHub = clsMainScene::create();
    engine::director().popScene();
    engine::director().replaceScene(mainHub);
    bed.advance(ClientBed::kFrameSeconds);
    std::make_shared<test::FeaturePage>(kTagLevelPage)->show();
    std::make_shared<test::FeaturePage>(kTagMapPage)->show();
    // Hidden beforehand, so that finding the widgets visible later proves the button brought them
    // back.
    mainHub->hideUI();
    auto page = showOver(*mainHub, levelUp());
    int went = 0;
    page->setGotoListener([&] { ++went; });
    bed.tap(kBoard + "/btn_qianwang"); // it works from the moment the page shows
    EXPECT_EQ(went, 1);
    EXPECT_TRUE(mainHub->uiRoot().isVisible()) << "the hub's widgets stay hidden";
    EXPECT_EQ(bed.find("kTagLevelPage"), nullptr);
    EXPECT_EQ(bed.find("kTagMapPage"), nullptr);
    EXPECT_NE(bed.childWithTag("", featureTag(FunctionPage::BossBattle)), nullptr);
    bed.advance(0.3);
    EXPECT_EQ(bed.find("kTagLevelUpPage"), nullptr);
}

TEST_F(LevelUpPage, TheGoButtonUnderTheBattleQueuesTheFeatureForTheHub) {
    auto page = showOver(*battle, levelUp());
    int listened = 0;
    page->setGotoListener([&] { ++listened; });
    // Both listeners raise the same counter, so a zero at the end shows that neither was called.
    page->setDestroyListener([&] { ++listened; });
    bed.tap(kBoard + "/btn_qianwang");
    bed.advance(kLeaveSeconds);
    EXPECT_EQ(bed.scene(), hub.get());
    EXPECT_EQ(listened, 0);
    // The pages to close are queued by tag, the page to open as an object; both lists are still
    // waiting once the hub runs.
    EXPECT_EQ(GetPageManager().willDisappearancePageTags(), (std::vector<int>{kTagLevelPage, kTagMapPage}));
    const auto& queued = GetPageManager().willAppearancePages();
    ASSERT_EQ(queued.size(), 1U);
    EXPECT_EQ(queued.front()->tag(), featureTag(FunctionPage::BossBattle));
}

TEST_F(LevelUpPage, TheGoButtonUnderTheBattleShowsTheHubsWidgetsAgain) {
    auto mainHub = clsMainScene::create();
    engine::director().popScene();
    engine::director().replaceScene(mainHub);
    bed.advance(ClientBed::kFrameSeconds);
    // The widgets are hidden while the hub is on top, and then the same battle scene is pushed
    // over it again, so the page starts under a battle with a hidden hub below.
    mainHub->hideUI(); // as the chapter pages left it
    engine::director().pushScene(battle);
    bed.advance(ClientBed::kFrameSeconds);
    showOver(*battle, levelUp());
    bed.tap(kBoard + "/btn_qianwang");
    bed.advance(kLeaveSeconds);
    ASSERT_EQ(bed.scene(), mainHub.get());
    EXPECT_TRUE(mainHub->uiRoot().isVisible());
}

TEST_F(LevelUpPage, APageThatGoesWithItsSceneLeavesTheGameSpeed) {
    g_speed = 1.5;
    showOver(*battle, levelUp());
    // Changed after the page has applied g_speed; without this the last check would pass even if
    // nothing restored the speed.
    engine::director().scheduler().setTimeScale(100); // as a fast-forward would
    engine::director().popScene();
    bed.advance(ClientBed::kFrameSeconds);
    ASSERT_EQ(bed.scene(), hub.get());
    EXPECT_EQ(engine::director().scheduler().timeScale(), 1.5);
}

TEST_F(LevelUpPage, TheGuideTargetFollowsThePlayersLevel) {
    auto page = showOver(*battle, levelUp());
    setLeadLevel(19);
    EXPECT_EQ(page->getGuideTarget(19), page->btn_qianwang());
    // The comparison before this one would also hold if both sides were null, so the button itself
    // is checked too.
    EXPECT_NE(page->btn_qianwang(), nullptr);
    EXPECT_EQ(page->getGuideTarget(18), nullptr); // above it: the event is skipped
    EXPECT_EQ(page->getGuideTarget(20), nullptr);
}

} // namespace
