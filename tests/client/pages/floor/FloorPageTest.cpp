// The tower against the loopback game server: a fight as request, battle, return and climb; the
// reset, the sweep and the best-floor targets behind their guards; the floor view's drawing.

#include "CH/ch_activity/AimAwards.h"
#include "CH/ch_activity/AwardShow.h"
#include "CH/ch_price/TowerPrice.h"
#include "FloorFixture.h"
#include "client/user/ClientUser.h"
#include "client/utils/Text.h"
#include "client/utils/guide/GuideTarget.h"
#include "client/utils/icon/AwardShow.h"
#include "client/utils/richtext/clsRichText.h"
#include "common/logic/battle/PvFBattle.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"

#include <gmock/gmock.h>

namespace {

using test::FloorTest;
using testing::ElementsAre;
using testing::IsEmpty;

int tableTop() {
    return static_cast<int>(g_floorDataConfig.size());
}

std::string countShown(const clsFloorPage& view) {
    return view.countText() != nullptr ? view.countText()->content().asText() : std::string();
}

// The won fight climbs: the controls come back when the climb movement completes, and also when
// its completion never comes (the movement stopped unreported). A new best floor pops its
// rewards; the view then shows the next floor.
TEST_F(FloorTest, AFightGoesOnceThenClimbsWithTheControlsBack) {
    for (const bool eventMissing : {false, true}) {
        SCOPED_TRACE(eventMissing ? "the climb's completion never comes" : "the climb completes");
        ASSERT_NO_FATAL_FAILURE(start({.floor = 0}));
        ASSERT_NO_FATAL_FAILURE(openTower());
        EXPECT_EQ(bed.text(at("pnl_zhaixinglou/img_loucengBG/lba_num")), "1");

        // A double tap sends one fight.
        ASSERT_NO_FATAL_FAILURE(tap(at("pnl_zhaixinglou/btn_zhandou")));
        ASSERT_NO_FATAL_FAILURE(tap(at("pnl_zhaixinglou/btn_zhandou")));
        ASSERT_TRUE(stepUntil([this] { return !view()->isBtnTouch(); }));
        EXPECT_THAT(fightsSent(), ElementsAre(1));
        EXPECT_NE(dynamic_cast<clsPvFBattle*>(g_User.battle.get()), nullptr);
        EXPECT_EQ(view()->currentFloor(), 1);
        ASSERT_NO_FATAL_FAILURE(fightToHub());
        ASSERT_EQ(g_User.floorLevel, 1) << "level 30 wins the first floor";
        EXPECT_EQ(g_User.maxFloorLevel, 1);
        EXPECT_THAT(fightsSent(), ElementsAre(1));

        ASSERT_NE(view(), nullptr);
        ASSERT_NE(view()->tower(), nullptr);
        EXPECT_EQ(view()->tower()->currentMovement(), "5") << "the climb towards floor 2";
        EXPECT_FALSE(view()->isBtnTouch());
        const std::size_t before = awardsShown();
        if (eventMissing) {
            view()->tower()->stop();
            bed.advance(clsFloorPage::kClimbFallbackSeconds - 0.5);
            EXPECT_FALSE(view()->isBtnTouch()) << "the fallback waits its time";
        }
        ASSERT_TRUE(
            stepUntil([this] { return view()->isBtnTouch(); }, clsFloorPage::kClimbFallbackSeconds + 1));
        bed.advance(1);
        EXPECT_TRUE(controlsBack());
        EXPECT_EQ(bed.text(at("pnl_zhaixinglou/img_loucengBG/lba_num")), "2");
        EXPECT_EQ(awardsShown() - before, g_floorDataConfig.find(1)->awards.size())
            << "a new best floor's rewards";
        EXPECT_EQ(view()->tower()->currentMovement(), "4") << "idle over floor 2";
    }
}

// At the top the view shows the last floor, yet the fight asks for the next, which the server
// refuses; the view keeps its controls.
TEST_F(FloorTest, AtTheTopTheFightAsksAndTheServerRefuses) {
    ASSERT_NO_FATAL_FAILURE(start({.floor = tableTop(), .best = tableTop()}));
    ASSERT_NO_FATAL_FAILURE(openTower());
    EXPECT_EQ(bed.text(at("pnl_zhaixinglou/img_loucengBG/lba_num")), std::to_string(tableTop()));
    ASSERT_NO_FATAL_FAILURE(tap(at("pnl_zhaixinglou/btn_zhandou")));
    ASSERT_TRUE(stepUntil([this] { return !bed.tips().empty(); }));
    EXPECT_THAT(fightsSent(), ElementsAre(tableTop() + 1));
    EXPECT_THAT(tipIds(), ElementsAre(60009));
    EXPECT_TRUE(view()->isBtnTouch());
    EXPECT_EQ(dynamic_cast<clsPvFBattle*>(g_User.battle.get()), nullptr);
}

// Resets: none left is refused at once; otherwise asked first, and the run starts again. The
// fight before the reset no longer counts as won when the hub is entered again.
TEST_F(FloorTest, AResetIsAskedAndForgetsTheFightBeforeIt) {
    ASSERT_NO_FATAL_FAILURE(start({.floor = 5, .best = 5, .resetsUsed = 2}));
    ASSERT_NO_FATAL_FAILURE(openTower());
    EXPECT_EQ(bed.text(at("pnl_zhaixinglou/img_shengyucishu/lba_num")), "0");
    ASSERT_NO_FATAL_FAILURE(tap(at("pnl_zhaixinglou/btn_chongzhi")));
    EXPECT_THAT(tipIds(), ElementsAre(60017));
    EXPECT_THAT(sent(), IsEmpty());

    ASSERT_NO_FATAL_FAILURE(start({.floor = tableTop(), .best = tableTop(), .resetsUsed = 1}));
    ASSERT_NO_FATAL_FAILURE(openTower());
    EXPECT_EQ(bed.text(at("pnl_zhaixinglou/img_shengyucishu/lba_num")), "1");
    // A fight the server refuses still marks the floor fought.
    ASSERT_NO_FATAL_FAILURE(tap(at("pnl_zhaixinglou/btn_zhandou")));
    ASSERT_TRUE(stepUntil([this] { return !bed.tips().empty(); }));
    bed.clearTips();
    ASSERT_NO_FATAL_FAILURE(tap(at("pnl_zhaixinglou/btn_chongzhi")));
    ASSERT_THAT(tipIds(), ElementsAre(60018));
    EXPECT_THAT(sent(), ElementsAre("floorRequest")) << "asked first";
    ASSERT_TRUE(bed.confirmLastTip());
    ASSERT_TRUE(stepUntil([] { return g_User.floorLevel == 0; }));
    bed.advance(0.5);
    EXPECT_EQ(g_User.resetFloorTimes, 2);
    EXPECT_EQ(bed.text(at("pnl_zhaixinglou/img_loucengBG/lba_num")), "1");
    EXPECT_EQ(bed.text(at("pnl_zhaixinglou/img_shengyucishu/lba_num")), "0");
    EXPECT_EQ(view()->tower()->currentMovement(), "1");
    EXPECT_EQ(view()->currentFloor(), std::nullopt);

    // The hub entered again (a scene above it popped): no climb.
    engine::director().pushScene(std::make_shared<engine::Scene>());
    bed.advance(0.1);
    engine::director().popScene();
    bed.advance(0.5);
    EXPECT_TRUE(view()->isBtnTouch());
    EXPECT_EQ(view()->tower()->currentMovement(), "1");
}

// Sweeps: nothing to sweep is refused at once; otherwise the price is asked, and the run jumps to
// the best floor with the floors' rewards, the tower climbing and the controls coming back.
TEST_F(FloorTest, ASweepIsPricedThenClimbsToTheBestFloor) {
    ASSERT_NO_FATAL_FAILURE(start({.floor = 10, .best = 10}));
    ASSERT_NO_FATAL_FAILURE(openTower());
    ASSERT_NO_FATAL_FAILURE(tap(at("pnl_zhaixinglou/btn_saodang")));
    EXPECT_THAT(tipIds(), ElementsAre(60009));
    EXPECT_THAT(sent(), IsEmpty());

    // Too few gems: the client asks anyway and the server refuses.
    ASSERT_NO_FATAL_FAILURE(start({.floor = 0, .best = 10, .gem = 3}));
    ASSERT_NO_FATAL_FAILURE(openTower());
    ASSERT_NO_FATAL_FAILURE(tap(at("pnl_zhaixinglou/btn_saodang")));
    ASSERT_TRUE(bed.confirmLastTip());
    bed.clearTips();
    ASSERT_TRUE(stepUntil([this] { return !bed.tips().empty(); }));
    EXPECT_THAT(tipIds(), ElementsAre(100000));
    EXPECT_EQ(g_User.floorLevel, 0);
    EXPECT_TRUE(view()->isBtnTouch());

    ASSERT_NO_FATAL_FAILURE(start({.floor = 0, .best = 10, .gem = 100}));
    ASSERT_NO_FATAL_FAILURE(openTower());
    ASSERT_NO_FATAL_FAILURE(tap(at("pnl_zhaixinglou/btn_saodang")));
    ASSERT_THAT(tipIds(), ElementsAre(60016));
    ASSERT_EQ(bed.tips().back().args.size(), 1U);
    EXPECT_EQ(std::get<std::int64_t>(bed.tips().back().args[0].value()), 4) << "ten floors";
    EXPECT_THAT(sent(), IsEmpty()) << "asked first";
    const std::size_t before = awardsShown();
    ASSERT_TRUE(bed.confirmLastTip());
    ASSERT_TRUE(stepUntil([] { return g_User.floorLevel == 10; }));
    std::int64_t gemsWon = 0;
    for (const FloorRow& row : g_floorDataConfig) {
        for (const LootTriple& loot : row.id <= 10 ? row.awards : LootList{}) {
            gemsWon += loot.type == Enum_LootType::Gem ? loot.count : 0;
        }
    }
    EXPECT_EQ(g_User.gem, 100 - 4 + gemsWon) << "four gems paid, the floors' gems won";
    EXPECT_THAT(sent(), ElementsAre("floorSweepRequest"));
    EXPECT_FALSE(view()->isBtnTouch());
    ASSERT_TRUE(stepUntil([this] { return view()->isBtnTouch(); }, 10));
    bed.advance(1);
    EXPECT_TRUE(controlsBack());
    EXPECT_EQ(bed.text(at("pnl_zhaixinglou/img_loucengBG/lba_num")), "11");
    EXPECT_GT(awardsShown(), before) << "the floors' rewards";
}

// The target panel is drawn on opening; a target short of its floor is refused at once, a
// reached one is claimed and the panel moves on to the next; all claimed hides the panel.
TEST_F(FloorTest, TargetsAreDrawnOnOpeningAndClaimedInOrder) {
    const std::vector<RewardTier> tiers = ch_getFloorAward();
    ASSERT_GE(tiers.size(), 2U);
    ASSERT_NO_FATAL_FAILURE(start({.floor = 9, .best = 9}));
    ASSERT_NO_FATAL_FAILURE(openTower());
    EXPECT_TRUE(bed.isShown(at("pnl_jianglimubiao")));
    EXPECT_EQ(countShown(*view()), "#FFFF00009#FFFFFFFF/10") << "the best floor in red";
    ASSERT_NO_FATAL_FAILURE(tap(at("pnl_jianglimubiao/btn_lingqu")));
    EXPECT_THAT(tipIds(), ElementsAre(60014));
    EXPECT_THAT(sent(), IsEmpty());

    ASSERT_NO_FATAL_FAILURE(start({.floor = 12, .best = 12}));
    ASSERT_NO_FATAL_FAILURE(openTower());
    EXPECT_EQ(countShown(*view()), "#FFFFFFFF12#FFFFFFFF/10");
    const std::size_t before = awardsShown();
    ASSERT_NO_FATAL_FAILURE(tap(at("pnl_jianglimubiao/btn_lingqu")));
    ASSERT_TRUE(stepUntil([] { return g_User.floorAimAwardRecord && !g_User.floorAimAwardRecord->empty(); }));
    bed.advance(0.5);
    EXPECT_THAT(*g_User.floorAimAwardRecord, ElementsAre(10));
    EXPECT_EQ(countShown(*view()), "#FFFF000012#FFFFFFFF/20");
    EXPECT_EQ(awardsShown() - before, 1U);
    bed.clearTips();
    ASSERT_NO_FATAL_FAILURE(tap(at("pnl_jianglimubiao/btn_lingqu")));
    EXPECT_THAT(tipIds(), ElementsAre(60014)) << "the next is short";

    std::vector<int> all;
    for (const RewardTier& tier : tiers) {
        all.push_back(tier.threshold);
    }
    ASSERT_NO_FATAL_FAILURE(start({.floor = tableTop(), .best = tableTop(), .claimed = all}));
    ASSERT_NO_FATAL_FAILURE(openTower());
    EXPECT_FALSE(bed.isShown(at("pnl_jianglimubiao")));
}

// The rows' keepers and speech: a floor with an image shows its keeper and a line of its own;
// one without hides the keeper panel. Resets left never shows below 0; the rank button opens the
// ranking.
TEST_F(FloorTest, TheKeeperShowsWhereTheFloorHasOneAndTheRankingOpens) {
    ASSERT_NO_FATAL_FAILURE(start({.floor = 4, .best = 4, .resetsUsed = 5}));
    ASSERT_NO_FATAL_FAILURE(openTower());
    const FloorRow* row = g_floorDataConfig.find(5);
    ASSERT_NE(row, nullptr);
    ASSERT_FALSE(row->talking.empty());
    EXPECT_TRUE(bed.isShown(at("pnl_zhaixinglou/pnl_diren")));
    EXPECT_EQ(bed.texture(at("pnl_zhaixinglou/pnl_diren/img_huoban")), row->image);
    EXPECT_EQ(bed.text(at("pnl_zhaixinglou/pnl_diren/img_chat/lbt_chat")), toUTF8(row->talking[0]));
    EXPECT_EQ(bed.text(at("pnl_zhaixinglou/img_shengyucishu/lba_num")), "0");

    // The rank button opens the tower's ranking, which asks for its list.
    ASSERT_NO_FATAL_FAILURE(tap(at("pnl_zhaixinglou/pnl_anniu/btn_paiming")));
    EXPECT_NE(bed.find("kTagFloorRankPage"), nullptr);
    EXPECT_THAT(sent(), testing::Contains("rankRequest"));

    ASSERT_NO_FATAL_FAILURE(start({.floor = 0}));
    ASSERT_NO_FATAL_FAILURE(openTower());
    EXPECT_FALSE(bed.isShown(at("pnl_zhaixinglou/pnl_diren")));
}

// The rules panel opens over the view with the display rewards and closes on its shade.
TEST_F(FloorTest, TheRulesPanelOpensWithItsRewardsAndClosesOnItsShade) {
    ASSERT_NO_FATAL_FAILURE(start({}));
    ASSERT_NO_FATAL_FAILURE(openTower());
    EXPECT_FALSE(bed.isShown(at("img_shuoming")));
    const engine::Node* rewards = bed.find(at("img_shuoming/pnl_jiangli"));
    ASSERT_NE(rewards, nullptr);
    EXPECT_EQ(rewards->children().size(), ch_getActivityAwardShow("StarFloor").value_or(LootList{}).size());
    ASSERT_NO_FATAL_FAILURE(tap(at("pnl_zhaixinglou/pnl_anniu/btn_shuoming")));
    bed.advance(0.5);
    EXPECT_TRUE(bed.isShown(at("img_shuoming")));
    EXPECT_DOUBLE_EQ(bed.find(at("img_shuoming"))->scaleX(), 1);
    ASSERT_NO_FATAL_FAILURE(tap(at("img_shuoming/img_yinying")));
    bed.advance(0.5);
    EXPECT_FALSE(bed.isShown(at("img_shuoming")));
    EXPECT_THAT(sent(), IsEmpty());
}

// The tutorial's path to the fight button (the hub, the tower, its floor view, the button)
// reaches the real one: the shell finds its tab page in its content panel.
TEST_F(FloorTest, TheTutorialsPathReachesTheFightButton) {
    ASSERT_NO_FATAL_FAILURE(start({}));
    ASSERT_NO_FATAL_FAILURE(openTower());
    const GuideTargetPath path{
        kTagMainScene,
        {kTagFloorActionPage, kTagFloorPage, std::vector<std::string>{"pnl_zhaixinglou", "btn_zhandou"}}};
    EXPECT_EQ(resolveGuideTarget(path), bed.find(at("pnl_zhaixinglou/btn_zhandou")));
    EXPECT_NE(resolveGuideTarget(path), nullptr);
}

// Below the tower's level the building answers with the gate's tip and opens nothing.
TEST_F(FloorTest, TheTowerIsGatedByLevel) {
    ASSERT_NO_FATAL_FAILURE(start({.level = 12}));
    ASSERT_TRUE(bed.tap("kTagMainScene/pnl_root/pnl_world/pnl_sky/btn_zhaixinglou")) << bed.missing();
    bed.advance(1.5);
    EXPECT_EQ(view(), nullptr);
    EXPECT_THAT(tipIds(), ElementsAre(3028));
}

} // namespace
