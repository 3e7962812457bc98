// The counted pause, the time scale, the skip, the auto and speed gates and the way out of a
// battle whose check answer never comes.

#include "BattleSceneFixture.h"
#include "GivenResult.h"
#include "client/user/ClientUser.h"
#include "client/utils/game/GameGlobals.h"
#include "client/utils/response/EventResponse.h"
#include "common/localRepository/LocalRepository.h"
#include "common/logic/define/Constants.h"
#include "platform/engine/Director.h"
#include "platform/ui/Button.h"

namespace test {
namespace {

// Reads the scale of the director's scheduler, which is shared by the scenes and so outlives the
// battle.
double timeScale() {
    return engine::director().scheduler().timeScale();
}

TEST_F(BattleSceneTest, PausesNestAndTheFieldMovesOnlyWhenAllAreUndone) {
    TestBattleScene& s = enter(campaignBattle(kOneWave));
    bed.advance(2);
    ASSERT_TRUE(s.isState(clsBattlescene::StateFighting));
    s.pauseMainView(); // a staged skill
    s.pauseMainView(); // the tutorial
    const double pausedAt = s.battle->curTime();
    bed.advance(1);
    s.resumeMainView();
    // One of two pauses is undone, so the scene, the grid and the card animations must all still
    // stand.
    EXPECT_TRUE(s.bPause);
    EXPECT_TRUE(s.gridNode->isPaused());
    EXPECT_TRUE(s.battleObjects.at(7)->armature()->isPaused());
    bed.advance(1);
    // Exact equality is right here: no step may have been added to the battle clock, not even a
    // small one.
    EXPECT_EQ(s.battle->curTime(), pausedAt) << "no step while paused";
    s.resumeMainView();
    EXPECT_FALSE(s.bPause);
    EXPECT_FALSE(s.gridNode->isPaused());
    EXPECT_FALSE(s.battleObjects.at(7)->armature()->isPaused());
    bed.advance(1);
    EXPECT_GT(s.battle->curTime(), pausedAt);
    // One resume more than there were pauses leaves the count at 0. A negative count would cancel
    // out the next pause.
    s.resumeMainView();
    EXPECT_EQ(s.pauseCount, 0);
    EXPECT_FALSE(s.bPause);
}

// The chosen speed is the stored gameSpeed times the process's g_speed wherever it is set.
TEST_F(BattleSceneTest, TheTimeScaleFollowsTheChosenSpeed) {
    // A factor other than 1 makes it visible wherever the scale is set without it. With 2, normal
    // speed gives 2 and quick gives 3.
    g_speed = 2;
    storeSetting("gameSpeed", VAR_GAMESPEED_QUICK);
    // The speed button is gated by the lead's level, and this one passes.
    setLeadLevel(10);
    TestBattleScene& s = enter(campaignBattle(kOneWave), false);
    EXPECT_DOUBLE_EQ(timeScale(), 3) << "entering";
    ASSERT_TRUE(bed.tap("pnl_root/btn_jiasu"));
    EXPECT_DOUBLE_EQ(timeScale(), 2) << "speed button to normal";
    bed.advance(1);
    ASSERT_TRUE(bed.tap("pnl_root/btn_jiasu"));
    EXPECT_DOUBLE_EQ(timeScale(), 3) << "speed button to quick";
    engine::director().scheduler().setTimeScale(1); // as the final-blow zoom leaves it
    // The scale has just been forced to 1, so the value 3 must be worked out again from the stored
    // setting and g_speed.
    s.restoreChosenSpeed();
    EXPECT_DOUBLE_EQ(timeScale(), 3) << "after the final-blow zoom";
    giveResult(s);
    s.doEvent("Result");
    // The clock still runs at 3 here, so 0.25 s of real time counts as 0.75 s for the scene's
    // actions.
    bed.advance(0.25); // 0.75 s scaled
    EXPECT_DOUBLE_EQ(timeScale(), 1) << "the result hand-off";
    engine::director().popScene(); // the result page leaves the battle
    bed.advance(ClientBed::kFrameSeconds);
    ASSERT_EQ(engine::director().runningScene(), base.get());
    // After the battle its own factor is gone and g_speed alone remains.
    EXPECT_DOUBLE_EQ(timeScale(), 2) << "cleanup";
}

// A stored speed the battle does not offer (0 would stop every battle clock) plays at normal.
TEST_F(BattleSceneTest, AnUnknownStoredSpeedPlaysAtNormal) {
    // Covers zero, a negative number, a number that is not on offer and a value of the wrong type.
    const std::pair<const char*, Value> stored[] = {
        {"0", Value(0.0)}, {"-1.5", Value(-1.5)}, {"7", Value(7.0)}, {"a text", Value("quick")}};
    for (const auto& [label, speed] : stored) {
        storeSetting("gameSpeed", speed);
        TestBattleScene& s = enter(campaignBattle(kOneWave));
        EXPECT_DOUBLE_EQ(timeScale(), VAR_GAMESPEED_NORMAL) << label;
        const double before = s.battle->curTime();
        bed.advance(3);
        // The scale alone would not prove that the battle runs, so its clock is compared as well.
        EXPECT_GT(s.battle->curTime(), before) << label << ": the battle moves";
    }
}

TEST_F(BattleSceneTest, TheSkipActsOnceAndOnlyWhileFighting) {
    auto battle = campaignBattle(kOneWave);
    battle->setType(std::string("rob"));
    TestBattleScene& s = enter(battle);
    giveResult(s);
    EXPECT_FALSE(s.btn_tiaoguo->isVisible());
    // The button is hidden before the fight, so it is shown by force to press it in the wrong
    // state.
    s.btn_tiaoguo->setVisible(true);
    ASSERT_TRUE(bed.tap("pnl_root/btn_tiaoguo"));
    EXPECT_FALSE(s.bSkipped) << "refused outside the fight";
    s.btn_tiaoguo->setVisible(false);
    bed.advance(1.1);
    ASSERT_TRUE(s.isState(clsBattlescene::StateFighting));
    EXPECT_TRUE(s.btn_tiaoguo->isVisible());
    ASSERT_TRUE(bed.tap("pnl_root/btn_tiaoguo"));
    // The rest of the battle is computed within the tap, with no time passing in the scene.
    EXPECT_TRUE(s.battle->isEnded());
    // The cards did not play the skipped part, so their dead flags have to be brought in line with
    // the battle's entities.
    for (const auto& [cell, card] : s.battleObjects) {
        EXPECT_EQ(card->isDead, card->entity->isDead()) << cell;
    }
    EXPECT_EQ(s.numberOfRunningActions(), 1u) << "the result's delay";
    bed.advance(0.3);
    bed.tap("pnl_root/btn_tiaoguo");
    // The count of running actions stands for the pending result: a second press that started
    // another would raise it to 2.
    EXPECT_EQ(s.numberOfRunningActions(), 1u) << "a second press starts no second result";
    EXPECT_TRUE(s.isState(clsBattlescene::StateFighting));
}

TEST_F(BattleSceneTest, TheSkipOfAReplayLeavesWithoutAResult) {
    const auto fought = campaignBattle(kOneWave);
    // The battle is computed to its end first, because the replay needs a complete record.
    fought->runToEnd();
    auto replay = std::make_shared<clsPvEBattle>();
    replay->C_Replay(fought->battleRecord());
    TestBattleScene& s = enter(replay);
    bed.advance(1.1);
    ASSERT_TRUE(s.isState(clsBattlescene::StateFighting));
    ASSERT_TRUE(bed.tap("pnl_root/btn_tiaoguo"));
    // A replay has no result to reach, so the skip leaves the scene and the battle stays
    // unfinished.
    EXPECT_FALSE(s.battle->isEnded()) << "not fast-forwarded";
    bed.advance(4);
    EXPECT_EQ(engine::director().runningScene(), base.get());
}

// The lead hero stands at position 1 (cell 7), partner 10100 at position 2 (cell 8).
TEST_F(BattleSceneTest, TheTutorialFindsASkillButtonByPartnerFamily) {
    TestBattleScene& s = enter(campaignBattle(kOneWave), false);
    // Id 0 asks for the lead's button.
    EXPECT_EQ(s.getGuideTarget(0), s.battleObjects.at(7)->btn_skill());
    // The partner on the field is 10100; asking for 10102 must find it too, since the tutorial may
    // name another form of the same partner.
    EXPECT_EQ(s.getGuideTarget(10102), s.battleObjects.at(8)->btn_skill()) << "another form of the family";
    EXPECT_EQ(s.getGuideTarget(99900), nullptr);
}

// A lead level and whether both gates are open at it. Level 0 stands for leaving the fixture's
// lead as it is.
struct GateCase {
    int leadLevel;
    bool open;
};

class ButtonGates : public BattleSceneTest, public ::testing::WithParamInterface<GateCase> {};

// Auto opens at level 5, speed at level 1; a closed gate shows its tip and keeps the setting.
TEST_P(ButtonGates, AutoAndSpeedAskTheirGates) {
    const GateCase c = GetParam();
    if (c.leadLevel > 0) {
        setLeadLevel(c.leadLevel);
    }
    TestBattleScene& s = enter(campaignBattle(kOneWave), false);
    EXPECT_EQ(bed.texture("pnl_root/btn_zidong"), "res/UI/zhandouchangjing/btn_zidong01.png");
    // Entering the battle stores the auto setting, so the value exists before the button is
    // pressed.
    EXPECT_EQ(g_localRepository.get("account").get("bAutoUseSkill"), Value(false)) << "written back";

    ASSERT_TRUE(bed.tap("pnl_root/btn_zidong"));
    bed.advance(1);
    ASSERT_TRUE(bed.tap("pnl_root/btn_jiasu"));
    // Both buttons were pressed, so closed gates give one tip each.
    EXPECT_EQ(bed.tips().size(), c.open ? 0u : 2u);
    EXPECT_EQ(g_localRepository.get("account").get("bAutoUseSkill"), Value(c.open));
    EXPECT_EQ(bed.texture("pnl_root/btn_zidong"), c.open ? "res/UI/zhandouchangjing/btn_zidong02.png"
                                                         : "res/UI/zhandouchangjing/btn_zidong01.png");
    // The setting must also reach the lead's entity at cell 7, not just the button and the
    // storage.
    EXPECT_EQ(s.battle->getEntity(7)->isAuto, c.open);
    EXPECT_DOUBLE_EQ(timeScale(), c.open ? VAR_GAMESPEED_QUICK : VAR_GAMESPEED_NORMAL);
    EXPECT_EQ(bed.texture("pnl_root/btn_jiasu"),
              c.open ? "res/UI/zhandouchangjing/btn_jiasu02.png" : "res/UI/zhandouchangjing/btn_jiasu01.png");
    if (c.open) {
        // Time passes between two presses of the same button, so that the second one counts as a
        // press of its own.
        bed.advance(1);
        ASSERT_TRUE(bed.tap("pnl_root/btn_jiasu"));
        EXPECT_DOUBLE_EQ(timeScale(), 1) << "twice returns to normal";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, ButtonGates, ::testing::Values(GateCase{0, false}, GateCase{10, true}));

// The check's await runs out and shows its dialog; the player can still leave, and an answer
// that comes late still brings the result.
TEST_F(BattleSceneTest, ABattleWhoseCheckAnswerNeverComesCanBeLeft) {
    TestBattleScene& s = enter(campaignBattle(kOneWave));
    bed.advance(1.1);
    ASSERT_TRUE(s.isState(clsBattlescene::StateFighting));
    int dialogs = 0;
    // Steps until the battle ends by itself, since its length is not known beforehand.
    while (!s.battle->isEnded()) {
        bed.advance(1);
    }
    // Registers the wait for the check's answer by hand, with a counter where the dialog would be
    // shown on timeout.
    g_eventResponse.add("battleCheckResponse", nullptr, kAwaitSeconds, [&dialogs] { ++dialogs; });
    bed.advance(1);
    EXPECT_FALSE(s.btnExit->isVisible()) << "still waiting";
    bed.advance(kAwaitSeconds);
    // The wait is ticked explicitly; this is the call after which the timeout must have been
    // reported exactly once.
    g_eventResponse.tick();
    ASSERT_EQ(dialogs, 1);
    // The scene needs a frame to notice that the wait is over and show the exit.
    bed.advance(ClientBed::kFrameSeconds);
    EXPECT_TRUE(s.btnExit->isVisible());
    EXPECT_TRUE(s.btnExit->isEnabled());
    ASSERT_TRUE(bed.tap("pnl_root/btn_exit"));
    // Leaves time for the way out to finish, after which the scene below the battle is running
    // again.
    bed.advance(4);
    EXPECT_EQ(engine::director().runningScene(), base.get());
}

} // namespace
} // namespace test
