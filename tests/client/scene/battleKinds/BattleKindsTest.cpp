// The scene kinds on the bed: the PvE appearance's timetable, held-back cards and the story
// lines that bring them on, a whole campaign battle against the loopback server, a two-wave
// first attempt from the server's start through the result pages back to the hub, the PvP kind
// playing and skipping, the prologue's lines and its single completeProlog, and the result
// record each kind keeps.

#include "KindsAccess.h"
#include "client/pages/PageManager.h"
#include "client/pages/battle/DialoguePage.h"
#include "client/pages/battle/LeadHero.h"
#include "client/pages/battle/ResultInfo.h"
#include "client/pages/battle/ResultPage.h"
#include "client/scene/battle/BattleSettings.h"
#include "client/scene/battle/BattlesceneKindsResult.h"
#include "client/scene/battle/BattlescenePVE.h"
#include "client/scene/battle/BattlescenePVP.h"
#include "client/scene/battle/BattlesceneProlog.h"
#include "client/scene/main/MainScene.h"
#include "common/logic/battle/Battle.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Tags.h"
#include "common/logic/group/ExpTables.h"
#include "platform/engine/Director.h"
#include "platform/ui/Button.h"
#include "support/battle/BattleFixture.h"

#include <algorithm>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/text_format.h>
#include <map>

#include <battle.pb.h>
#include <google/protobuf/descriptor.pb.h>

namespace {

// Appearance times are sampled once a frame, so an observed moment may trail the real one
// slightly.
constexpr double kTolerance = 2 * test::ClientBed::kFrameSeconds;
const std::string kResultHeader = "kTagResultPage/pnl_root/pnl_content/img_biaotou";
const std::string kResultBlock = "kTagResultPage/pnl_root/pnl_content/img_bg/img_ditu";
const std::string kLevelUpBoard = "kTagLevelUpPage/pnl_root/pnl_content/img_bg/img_ditushengji";

// The bed's path of a node of the running battle scene.
std::string pathOf(const engine::Node& node) {
    // The root's own name is left out and replaced by the fixed tag: a button b in a panel a gives
    // "kTagBattleScene/a/b".
    std::string path;
    for (const engine::Node* step = &node; step != nullptr && step->parent() != nullptr;
         step = step->parent()) {
        path = "/" + step->name() + path;
    }
    return "kTagBattleScene" + path;
}

// Whether the button of the layout shows; false for a button the layout lacks.
bool isShown(const ui::Button* button) {
    return button != nullptr && button->isVisible();
}

// Fixture for the tests that put one scene kind on the bed directly or through the server. enter
// starts a kind and notes the time, and watchCards measures appearances against that time, so it
// is meant for scenes begun with enter.
class BattleKinds : public test::BattleTest {
protected:
    using test::BattleTest::BattleTest;

    // The battle is set before the scene is created, and a record, when given, is delivered before
    // the scene is pushed, so the scene starts with its result already known. The single frame at
    // the end lets the scene begin running. The returned pointer does not own the scene: it holds
    // only until the director drops it, for example at popScene.
    template <class Kind>
    Kind* enter(std::shared_ptr<clsBattle> battle, const google::protobuf::Message* record = nullptr) {
        setBattle(std::move(battle));
        std::shared_ptr<Kind> scene = clsBattlescene::create<Kind>();
        if (record != nullptr) {
            deliverBattleResult(*scene, *record);
        }
        // Taken before the push, so that the times in watchCards count from the scene's entry.
        start = bed.now();
        engine::director().pushScene(scene);
        step(test::ClientBed::kFrameSeconds);
        return scene.get();
    }

    // The moment each card first shows, and when the scene left the state, watched for `seconds`.
    std::map<int, double> watchCards(clsBattlescene& scene, double seconds, const char* state, double& left) {
        std::map<int, double> shown;
        // Stays at -1 when the scene is still in the state after the whole watch, which no
        // expected time can match.
        left = -1;
        for (double t = 0; t < seconds; t += test::ClientBed::kFrameSeconds) {
            // Cards are looked at before each step, and the contains check keeps the first
            // sighting of a cell from being overwritten by later frames.
            for (const auto& [cell, card] : scene.battleObjects) {
                if (card->isVisible() && !shown.contains(cell)) {
                    shown[cell] = bed.now() - start;
                }
            }
            if (left < 0 && !scene.isState(state)) {
                left = bed.now() - start;
            }
            step(test::ClientBed::kFrameSeconds);
        }
        return shown;
    }

    // An empty cell counts as not shown, so a missing card fails an expectation without throwing
    // from at().
    static bool shown(clsBattlescene& scene, int cell) {
        return scene.battleObjects.contains(cell) && scene.battleObjects.at(cell)->isVisible();
    }

    // Bed time just before the scene was pushed, in seconds.
    double start = 0;
};

// Six partners come on 0.15 s apart, in the order 7, 8, 9, 12, 11, 10, so the last shows at 0.90.
// The enemies share the seventh slot, 7 * 0.15 = 1.05. The scene leaves the appearing state 1.3 s
// after them, at 2.35, well inside the 3 s watched.
TEST_F(BattleKinds, APveAppearanceBringsThePartnersOnOneByOneThenTheEnemiesTogetherThenTheDialogue) {
    setTeam({{1, 10100}, {2, 10200}, {3, 20500}, {4, 20900}, {5, 50000}, {6, 30100}}, 10);
    // The record marks the checkpoint as already won once, which is what turns the dialogue off at
    // the end of this test.
    giveRecord(10102);
    auto* scene = enter<clsBattlescenePVE>(campaignBattleOf(10102, 1));
    double left = 0;
    const std::map<int, double> shownAt = watchCards(*scene, 3, clsBattlescene::StateAppearing, left);
    const std::map<int, double> partners = {{7, 0.15},  {8, 0.30},  {9, 0.45},
                                            {12, 0.60}, {11, 0.75}, {10, 0.90}};
    for (const auto& [cell, at] : partners) {
        ASSERT_TRUE(shownAt.contains(cell)) << cell;
        EXPECT_NEAR(shownAt.at(cell), at, kTolerance) << "cell " << cell;
    }
    int enemies = 0;
    for (int cell = 1; cell <= 6; ++cell) {
        if (scene->battleObjects.contains(cell)) {
            ++enemies;
            ASSERT_TRUE(shownAt.contains(cell)) << cell;
            EXPECT_NEAR(shownAt.at(cell), 1.05, kTolerance) << "cell " << cell;
        }
    }
    // Keeps the loop above from passing with few or no enemies on the field.
    EXPECT_EQ(enemies, 5);
    EXPECT_NEAR(left, 2.35, kTolerance) << "the dialogue event";
    EXPECT_FALSE(scene->bHaveDialogue) << "the checkpoint has a record";
}

// The sample player before its first attempt at chapter 1: no campaign records.
class FirstAttempt : public BattleKinds {
protected:
    // Clearing the records in the save makes the checkpoint a first attempt, the condition for its
    // lines to be spoken.
    FirstAttempt() : BattleKinds([](loopback::PlayerSave& save) { save.checkpointRecords.clear(); }) {}
};

// tapLine returns the id of the line it taps away. Cells 8 and 10 are missing while the first line
// is up, and both are on as soon as it is tapped.
TEST_F(FirstAttempt, HoldsBackTheCardsOfItsOpeningLinesAndEachLineBringsItsOwnOn) {
    auto* scene = enter<clsBattlescenePVE>(campaignBattleOf(10101, 2));
    EXPECT_EQ(scene->heldBackCells(), (std::set<int>{8, 10}));
    ASSERT_TRUE(stepUntil([this] { return line() != nullptr; }));
    EXPECT_TRUE(shown(*scene, 11)) << "the lead hero is not held back";
    EXPECT_FALSE(shown(*scene, 8));
    EXPECT_FALSE(shown(*scene, 10));

    EXPECT_EQ(tapLine(), 300004);
    EXPECT_TRUE(shown(*scene, 8));
    EXPECT_TRUE(shown(*scene, 10));
    // Together with the 0.3 s below this brackets the wait: no line at 0.8 s after the tap, one at
    // 1.1 s.
    step(0.8);
    EXPECT_EQ(line(), nullptr) << "the next line waits a second after cards came on";
    step(0.3);
    EXPECT_EQ(tapLine(), 300005);
    EXPECT_TRUE(scene->isState(clsBattlescene::StateBattleInfo));
    // The index starts at 1 and moves on by one for each list of lines, so 2 means that the
    // opening list of the first wave is done.
    EXPECT_EQ(scene->dialogueIndex, 2);
}

// The record of the checkpoint arrives while the cards come on: no line is spoken, and the
// cards the lines would have brought still come on.
TEST_F(FirstAttempt, HeldBackCardsComeOnWhenTheirLinesAreNotSpoken) {
    auto* scene = enter<clsBattlescenePVE>(campaignBattleOf(10101, 2));
    // Half a second in, the cards are still appearing and 8 and 10 are already held back. The
    // record that arrives now cancels the lines that would have released them, so the scene has to
    // bring them on by another way before the battle starts.
    step(0.5);
    giveRecord(10101);
    ASSERT_TRUE(stepUntil([scene] { return scene->isState(clsBattlescene::StateBattleInfo); }));
    EXPECT_EQ(line(), nullptr);
    EXPECT_TRUE(shown(*scene, 8));
    EXPECT_TRUE(shown(*scene, 10));
}

// Goes through the server from the request to the answer and accepts a win or a loss: what must
// hold is that the scene, the battle and the claim agree with each other.
TEST_F(BattleKinds, AWholeCampaignBattleRunsItsWavesSendsItsCheckAndEndsOnTheAnswer) {
    requestBattle(10103);
    ASSERT_TRUE(
        stepUntil([] { return dynamic_cast<clsBattlescenePVE*>(engine::director().runningScene()); }));
    auto* scene = dynamic_cast<clsBattlescenePVE*>(engine::director().runningScene());
    EXPECT_EQ(scene->totalBattle, 2);
    // A battle is played in full here, hence the limit of 300 s. The message lists the scene's
    // progress, to show where a stuck run stopped.
    ASSERT_TRUE(stepUntil([scene] { return scene->isState(clsBattlescene::StateGameResult); }, 300))
        << scene->getState() << " wave " << scene->curBattle << " list " << scene->dialogueIndex << " ended "
        << battleEnded() << " record " << scene->resultInfo.has_value() << " actions " << scene->actionCount;
    const auto check = server.expect("battleCheck");
    ASSERT_TRUE(check);
    const auto claim = check->body<battleCheck>();
    ASSERT_TRUE(claim);
    EXPECT_TRUE(claim->has_randomseed());
    EXPECT_TRUE(claim->has_time());
    ASSERT_TRUE(scene->resultInfo);
    // The answer carries back the result that the client claimed in its check.
    EXPECT_EQ(scene->resultInfo->result, claim->result());
    EXPECT_EQ(scene->curBattle, waveOf(currentBattle()));
    // Only a win proves that both waves were fought, as a loss may come in the first.
    if (claim->result() == 1) {
        EXPECT_EQ(scene->curBattle, 2);
    }
    // The index starts at 1 and each wave has an opening and a closing list: a battle lost in the
    // first wave ends at 3, and one that reached the second at 5.
    EXPECT_EQ(scene->dialogueIndex, 2 * scene->curBattle + 1) << "two lists per wave fought";
    EXPECT_TRUE(tipIds().empty());
}

// The sample save's lead hero at level 13, ten exp short of 14: a win's exp takes it up, and
// level 14's announcement opens the crazy drop page.
constexpr int kLeadLevel = 13;

void leadAboutToLevel(loopback::PlayerSave& save) {
    const auto lead =
        std::ranges::find_if(save.heroes, [](const HeroMsg& hero) { return isLeadHero(hero.type()); });
    // The lead is written through the iterator below, so a save without one must stop here.
    ASSERT_NE(lead, save.heroes.end());
    lead->set_level(kLeadLevel);
    lead->set_exp(static_cast<std::int64_t>(playerLevelExp(kLeadLevel).value()) - 10);
}

// The real hub under the battle.
class BattleToTheHub : public BattleKinds {
protected:
    BattleToTheHub() : BattleKinds(leadAboutToLevel) {}

    // The base sets up the bed first. The hub then runs before any battle is requested, so it lies
    // under the battle scene and is what the result pages return to.
    void SetUp() override {
        BattleKinds::SetUp();
        hub = clsMainScene::create();
        bed.run(hub);
    }

    // Null while no result page is open, so it can be polled inside stepUntil.
    clsResultPage* resultPage() const { return dynamic_cast<clsResultPage*>(bed.find("kTagResultPage")); }

    // Kept by the fixture so that the test can compare the running scene with this very hub at the
    // end.
    std::shared_ptr<clsMainScene> hub;
};

// A first attempt at a two-wave checkpoint, from the server's start through its answer, the win
// page and the level-up page back to the hub.
TEST_F(BattleToTheHub, ATwoWaveFirstAttemptRunsFromTheServersStartThroughTheResultPagesBackToTheHub) {
    // The two-wave checkpoint has to be in the tables before the battle is requested from them.
    ASSERT_TRUE(loadTwoWaveData());
    requestBattle(kTwoWaves);
    ASSERT_TRUE(
        stepUntil([] { return dynamic_cast<clsBattlescenePVE*>(engine::director().runningScene()); }));
    auto* scene = dynamic_cast<clsBattlescenePVE*>(engine::director().runningScene());
    EXPECT_EQ(scene->totalBattle, 2);
    EXPECT_TRUE(scene->bBossBattle) << "a boss in the second wave";
    EXPECT_EQ(scene->heldBackCells(), (std::set<int>{8, 10}));

    // Wave 1: its opening lines, the first bringing the held-back partner on.
    ASSERT_TRUE(stepUntil([this] { return line() != nullptr; }));
    EXPECT_FALSE(shown(*scene, 8));
    EXPECT_TRUE(shown(*scene, 11));
    EXPECT_EQ(tapLine(), 300004);
    EXPECT_TRUE(shown(*scene, 8));
    // The second line does not follow at once after a line that brought a card on, so it is waited
    // for.
    ASSERT_TRUE(stepUntil([this] { return line() != nullptr; }));
    EXPECT_EQ(tapLine(), 300005);
    EXPECT_TRUE(scene->isState(clsBattlescene::StateBattleInfo));

    // The wave is cleared: its closing line, then the reset.
    ASSERT_TRUE(stepUntil([this] { return line() != nullptr; }, 150)) << scene->getState();
    EXPECT_EQ(tapLine(), 300006);
    EXPECT_TRUE(scene->isState(clsBattlescene::StateReady));
    EXPECT_EQ(scene->curBattle, 2);

    // Wave 2 comes on: the normal enemy, the boss 0.3 s later; cell 1 waits for its line.
    ASSERT_TRUE(stepUntil([scene] { return scene->battleObjects.contains(2); }));
    std::map<int, double> shownAt;
    // The condition also records the first sighting of each cell, because stepUntil evaluates it
    // as time passes. Cell 1 is watched too, so that its absence from the map proves it stayed
    // hidden until the line came up.
    ASSERT_TRUE(stepUntil(
        [&] {
            for (const int cell : {1, 2, 3}) {
                if (shown(*scene, cell) && !shownAt.contains(cell)) {
                    shownAt[cell] = bed.now();
                }
            }
            return line() != nullptr;
        },
        5));
    ASSERT_TRUE(shownAt.contains(2) && shownAt.contains(3));
    // Cell 3 holds the normal enemy and cell 2 the boss, so the difference is positive. Only the
    // gap matters, which is why plain bed times are enough here.
    EXPECT_NEAR(shownAt[2] - shownAt[3], 0.30, kTolerance);
    EXPECT_FALSE(shownAt.contains(1));
    EXPECT_EQ(scene->heldBackCells(), (std::set<int>{1}));
    EXPECT_EQ(tapLine(), kWaveTwoLine);
    EXPECT_TRUE(shown(*scene, 1));

    // The end: the check goes out with the battle's claim; its answer ends the battle, with the
    // closing line of a won last wave.
    ASSERT_TRUE(stepUntil([] { return battleEnded(); }, 150));
    const auto check = server.expect("battleCheck");
    ASSERT_TRUE(check);
    const auto claim = check->body<battleCheck>();
    ASSERT_TRUE(claim);
    EXPECT_TRUE(claim->has_time() && claim->has_result() && claim->has_digest());
    EXPECT_EQ(claim->randomseed(), 1) << "the server's first seed";
    // The claim carries whole seconds: the fraction of the battle's time is cut off, not rounded.
    EXPECT_EQ(claim->time(), static_cast<int>(currentBattle().curTime()));
    EXPECT_FALSE(claim->storymode());
    // Asserted because the closing line, the rewards and the level-up page below exist only for a
    // win.
    ASSERT_EQ(claim->result(), 1) << "the seed's battle is won";
    // The battle has ended on the client by now, but the scene has no result until the server's
    // answer is in.
    ASSERT_TRUE(stepUntil([scene] { return scene->resultInfo.has_value(); }));
    EXPECT_EQ(scene->resultInfo->result, 1);
    ASSERT_TRUE(stepUntil([this] { return line() != nullptr; }));
    EXPECT_EQ(tapLine(), 300006);
    ASSERT_TRUE(stepUntil([scene] { return scene->isState(clsBattlescene::StateGameResult); }));
    // Two waves with two lists each, from a start of 1: 1 + 2 * 2 = 5.
    EXPECT_EQ(scene->dialogueIndex, 5);
    EXPECT_TRUE(tipIds().empty());

    // The win page reveals what the check granted.
    const ResultInfo& record = *scene->resultInfo;
    EXPECT_EQ(record.exp, 50);
    EXPECT_EQ(record.gold, 200);
    EXPECT_EQ(record.stars, 3);
    // The 50 exp of the win is more than the 10 the lead was short of, so the level rises from 13
    // to 14.
    ASSERT_TRUE(record.leadUpLevel);
    EXPECT_NE(lineupLead(record.leadUpLevel->leadId), nullptr);
    EXPECT_EQ(record.leadUpLevel->oldLevel, kLeadLevel);
    EXPECT_EQ(record.leadUpLevel->newLevel, kLeadLevel + 1);
    // The page reveals its contents over time, so the stars are read only once it reports that
    // everything is shown.
    ASSERT_TRUE(stepUntil(
        [this] {
            const clsResultPage* page = resultPage();
            return page != nullptr && page->bShowAllResult();
        },
        10));
    const clsResultPage* winPage = resultPage();
    ASSERT_NE(winPage, nullptr);
    EXPECT_TRUE(winPage->isWin());
    for (int star = 1; star <= 3; ++star) {
        EXPECT_TRUE(bed.isShown(kResultHeader + "/img_xing" + std::to_string(star))) << star;
    }
    EXPECT_TRUE(bed.isShown(kResultBlock + "/img_continue"));

    // A tap opens the level-up page, with the go button of the new level's feature.
    EXPECT_TRUE(bed.tap("kTagResultPage/pnl_root"));
    // One frame lets the tap take effect: the level-up page opens and the result page goes out of
    // sight.
    step(test::ClientBed::kFrameSeconds);
    ASSERT_NE(bed.find("kTagLevelUpPage"), nullptr);
    EXPECT_FALSE(bed.isShown("kTagResultPage"));
    EXPECT_TRUE(bed.isShown(kLevelUpBoard + "/btn_qianwang"));

    // The go button leaves the battle; the hub, entered again, shows the queued feature page.
    step(1);
    EXPECT_TRUE(bed.tap(kLevelUpBoard + "/btn_qianwang"));
    ASSERT_TRUE(stepUntil([this] { return bed.scene() == hub.get(); }, 3));
    // The hub needs a frame of its own after coming back before the page that waited in the queue
    // is up.
    step(test::ClientBed::kFrameSeconds);
    EXPECT_NE(bed.childWithTag("", kTagActivityPage), nullptr) << "the crazy drop page";
    // An empty queue shows that the page was taken off when it was shown and will not open a
    // second time.
    EXPECT_TRUE(GetPageManager().willAppearancePages().empty());
}

TEST_F(BattleKinds, APlayerFightBringsEveryCardOnInCellOrderOnAutomaticUltimatesAndKeepsTheStoredChoice) {
    // Stored as off on purpose: the heroes must still fight on automatic, and the stored value
    // must still read false afterwards. Were it on already, neither expectation would prove
    // anything.
    storeAutoUseSkill(false);
    battleCheckResponse record;
    record.set_result(1);
    record.set_gold(5);
    auto* scene = enter<clsBattlescenePVP>(arenaBattle("rankBattle"), &record);
    EXPECT_FALSE(isShown(scene->btn_zidong));
    EXPECT_TRUE(heroesOnAuto(currentBattle()));
    EXPECT_FALSE(storedAutoUseSkill());
    ASSERT_TRUE(scene->resultInfo);
    EXPECT_EQ(scene->resultInfo->type, BattleType::PVR);
    EXPECT_EQ(scene->resultInfo->gold, 5);

    double left = 0;
    const std::map<int, double> shownAt = watchCards(*scene, 4, clsBattlescene::StateAppearing, left);
    int slot = 0;
    // The map is sorted by cell, so the nth occupied cell is expected at n * 0.15 s whichever side
    // it is on. Empty cells take no slot.
    for (const auto& [cell, at] : shownAt) {
        EXPECT_NEAR(at, 0.15 * ++slot, kTolerance) << "cell " << cell;
    }
    EXPECT_EQ(slot, static_cast<int>(scene->battleObjects.size()));
    // One more slot and a second follow the last card: with 12 cards that would be 0.15 * 13 + 1 =
    // 2.95 s, within the 4 s watched.
    EXPECT_NEAR(left, 0.15 * (slot + 1) + 1, kTolerance) << "the wave banner";
}

// Both ways of ending must lead to the result page. The record is delivered on entry, so no answer
// from the server is needed.
TEST_F(BattleKinds, APlayerFightEndsOnItsOwnOrAtOnceWithTheSkipButton) {
    for (const bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skipped" : "played");
        battleCheckResponse record;
        record.set_result(2);
        auto* scene = enter<clsBattlescenePVP>(arenaBattle("rob"), &record);
        ASSERT_TRUE(stepUntil([scene] { return scene->isState(clsBattlescene::StateFighting); }));
        ASSERT_TRUE(isShown(scene->btn_tiaoguo));
        if (skip) {
            step(0.2);
            ASSERT_TRUE(bed.tap(pathOf(*scene->btn_tiaoguo))) << bed.missing();
            // Checked before any further step: the tap itself ends the battle.
            EXPECT_TRUE(battleEnded());
            step(1);
        } else {
            ASSERT_TRUE(stepUntil([scene] { return scene->isState(clsBattlescene::StateGameResult); }, 200));
            step(1);
        }
        EXPECT_NE(bed.find("kTagResultPage"), nullptr) << "the result page shows";
        // Takes the scene off so that the second pass enters from the same place as the first.
        engine::director().popScene();
        step(0.1);
    }
}

// Cell 8 is held back until the opening line is tapped. Later the fight stops for lines that ask
// for a hero's ultimate, so the test has to press for the player or the closing line would not
// come.
TEST_F(BattleKinds, ThePrologueSpeaksItsLinesFightsAndReturnsToTheHubSendingCompletePrologOnce) {
    engine::Scene* hub = engine::director().runningScene();
    auto* scene = enter<clsBattlesceneProlog>(prologBattle());
    EXPECT_FALSE(isShown(scene->btn_zidong));
    EXPECT_FALSE(isShown(scene->btn_jiasu));
    // The one story partner, in position 2, comes on with the opening line.
    EXPECT_EQ(scene->heldBackCells(), (std::set<int>{8}));
    ASSERT_TRUE(stepUntil([this] { return line() != nullptr; }));
    EXPECT_EQ(tapLine(), 300001);
    EXPECT_TRUE(shown(*scene, 8));
    ASSERT_TRUE(stepUntil([this] { return line() != nullptr; }));
    EXPECT_EQ(tapLine(), 300002);
    ASSERT_TRUE(stepUntil(
        [this, scene] {
            // Only heroes, cells 7 to 12, are pressed. An enemy's line ends without the player.
            for (const int cell : scene->speakingCells()) {
                if (cell > 6) {
                    scene->onObjectUseSkill(cell); // the press the pointing hand asks for
                }
            }
            return line() != nullptr;
        },
        200));
    EXPECT_EQ(tapLine(), 300003);
    ASSERT_TRUE(stepUntil([hub] { return engine::director().runningScene() == hub; }));
    // Leaves time for a second completeProlog to go out, so that a count of 1 really means once.
    step(2);
    int sent = 0;
    for (const auto& frame : server.frames()) {
        sent += frame.name == "completeProlog" ? 1 : 0;
    }
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(bed.find("kTagResultPage"), nullptr) << "the prologue has no result page";
}

// Each case gives a card a line, fills its skill, and then ends the line in the way open to that
// side: use of the skill for a hero, the passing of time for an enemy. The pause count must return
// to exactly 0.
TEST_F(BattleKinds, EveryPauseOfAPrologueLineIsUndone) {
    struct Case {
        const char* name;
        int cell;
        int rowId;
        bool pauses;
    };
    const Case cases[] = {
        {"an enemy's line its card never answers", 1, 120, true},
        {"a partner's line whose bubble went with its card", 11, 10299, true},
        {"an empty line", 11, 121, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* scene = enter<clsBattlesceneProlog>(prologBattle());
        ASSERT_TRUE(scene->battleObjects.contains(c.cell));
        clsBattleObject& card = *scene->battleObjects.at(c.cell);
        showRowId(card, c.rowId);
        scene->onObjectSkillSpFull(c.cell);
        EXPECT_EQ(scene->pauseCount, c.pauses ? 1 : 0);
        if (c.cell > 6) {
            if (c.pauses) {
                EXPECT_TRUE(scene->pointingHand()->isVisible());
            }
            // The bubble is hidden first, as if it had gone with its card, so lifting the pause
            // must not depend on a visible bubble.
            card.dialogueBox()->setVisible(false);
            // This runs for the empty line as well, which never paused: the count must stay at 0
            // and not drop below it.
            scene->onObjectUseSkill(c.cell);
        } else {
            // The enemy's card is given no answer at all, so the pause has to end by itself after
            // kEnemyLineSeconds.
            step(clsBattlesceneProlog::kEnemyLineSeconds + 0.1);
        }
        EXPECT_EQ(scene->pauseCount, 0);
        EXPECT_FALSE(scene->bPause);
        engine::director().popScene();
        step(0.1);
    }
}

// A message holding every field any kind reads, of the types the server's records use.
class EveryField {
public:
    // Builds the message type at run time from a descriptor and fills it from text. Every value is
    // set and differs from its default, because heldFields can tell a kept field from a dropped
    // one only by that.
    EveryField() {
        google::protobuf::FileDescriptorProto file;
        file.set_name("every_field.proto");
        // In proto2 an optional field knows whether it was set, so unset and zero can be told
        // apart.
        file.set_syntax("proto2");
        auto* loot = file.add_message_type();
        loot->set_name("Loot");
        add(*loot, "type", 1, google::protobuf::FieldDescriptorProto::TYPE_INT32);
        add(*loot, "value", 2, google::protobuf::FieldDescriptorProto::TYPE_INT32);
        add(*loot, "count", 3, google::protobuf::FieldDescriptorProto::TYPE_INT64);
        auto* harm = file.add_message_type();
        harm->set_name("Harm");
        add(*harm, "heroType", 1, google::protobuf::FieldDescriptorProto::TYPE_INT32);
        add(*harm, "harm", 2, google::protobuf::FieldDescriptorProto::TYPE_DOUBLE);
        auto* level = file.add_message_type();
        level->set_name("Level");
        add(*level, "leadId", 1, google::protobuf::FieldDescriptorProto::TYPE_INT64);
        add(*level, "newLevel", 2, google::protobuf::FieldDescriptorProto::TYPE_INT32);
        auto* record = file.add_message_type();
        record->set_name("Record");
        // Field numbers are handed out in order: the 13 integers take 1 to 13, and harm goes on
        // with 14.
        int number = 0;
        for (const char* name : {"result", "keeperID", "dragonGold", "contribution", "gold", "exp", "stars",
                                 "oldRank", "newRank", "prestige", "fragmentType", "goldGain", "rockGain"}) {
            add(*record, name, ++number, google::protobuf::FieldDescriptorProto::TYPE_INT32);
        }
        add(*record, "harm", ++number, google::protobuf::FieldDescriptorProto::TYPE_DOUBLE);
        add(*record, "levelUPHero", ++number, google::protobuf::FieldDescriptorProto::TYPE_INT64, true);
        // The leading dot makes the type name absolute. The file declares no package, so ".Loot"
        // is the message defined above.
        add(*record, "loots", ++number, google::protobuf::FieldDescriptorProto::TYPE_MESSAGE, true, ".Loot");
        add(*record, "heroHarm", ++number, google::protobuf::FieldDescriptorProto::TYPE_MESSAGE, true,
            ".Harm");
        add(*record, "leadUpLevel", ++number, google::protobuf::FieldDescriptorProto::TYPE_MESSAGE, false,
            ".Level");
        const google::protobuf::FileDescriptor* built = pool_.BuildFile(file);
        EXPECT_NE(built, nullptr);
        // The prototype belongs to the factory, while the object from New belongs to the caller,
        // here the unique_ptr.
        message_.reset(factory_.GetPrototype(pool_.FindMessageTypeByName("Record"))->New());
        // The fractions in 99.5 and 50.7 are there to tell cutting off from rounding, which would
        // give 100 and 51.
        google::protobuf::TextFormat::ParseFromString(
            "result: 1 keeperID: 9 dragonGold: 11 contribution: 12 gold: 13 exp: 14 stars: 2 oldRank: 40 "
            "newRank: 30 prestige: 15 fragmentType: 5101 goldGain: 16 rockGain: 17 harm: 99.5 levelUPHero: 3 "
            "loots { type: 6 value: 5001 count: 2 } heroHarm { heroType: 10100 harm: 50.7 } "
            "leadUpLevel { leadId: 1 newLevel: 13 }",
            message_.get());
    }
    const google::protobuf::Message& message() const { return *message_; }

private:
    using Type = google::protobuf::FieldDescriptorProto::Type;
    // Messages need the type name as well as the type. Plain fields leave it null.
    static void add(google::protobuf::DescriptorProto& message, const char* name, int number, Type type,
                    bool repeated = false, const char* typeName = nullptr) {
        auto* field = message.add_field();
        field->set_name(name);
        field->set_number(number);
        field->set_type(type);
        field->set_label(repeated ? google::protobuf::FieldDescriptorProto::LABEL_REPEATED
                                  : google::protobuf::FieldDescriptorProto::LABEL_OPTIONAL);
        if (typeName != nullptr) {
            field->set_type_name(typeName);
        }
    }

    // The order of these three matters: members are destroyed in reverse, so the message goes
    // before the factory that made its type, and the factory before the pool it reads from.
    google::protobuf::DescriptorPool pool_;
    google::protobuf::DynamicMessageFactory factory_{&pool_};
    std::unique_ptr<google::protobuf::Message> message_;
};

// What each record holds, written as the fields that are not left at their defaults.
std::string heldFields(const ResultInfo& r) {
    // Names are joined by single spaces in the order of the calls below, so the expected strings
    // in the test must list their fields in that same order.
    std::string held;
    const auto note = [&held](bool present, const char* name) {
        if (present) {
            held += held.empty() ? name : std::string(" ") + name;
        }
    };
    note(r.result.has_value(), "result");
    note(r.keeperID.has_value(), "keeperID");
    note(!r.loots.empty(), "loots");
    note(r.dragonGold != 0, "dragonGold");
    note(r.contribution != 0, "contribution");
    note(r.gold != 0, "gold");
    note(r.harm != 0, "harm");
    note(!r.heroHarm.empty(), "heroHarm");
    note(r.exp != 0, "exp");
    note(!r.levelUPHero.empty(), "levelUPHero");
    note(r.stars != 0, "stars");
    note(r.leadUpLevel.has_value(), "leadUpLevel");
    note(r.oldRank != 0, "oldRank");
    note(r.newRank != 0, "newRank");
    note(r.prestige != 0, "prestige");
    note(r.fragmentType.has_value(), "fragmentType");
    note(r.goldGain != 0, "goldGain");
    note(r.rockGain != 0, "rockGain");
    return held;
}

// The same full message goes to every kind, so a field missing from a record was left out by the
// kind and not by the message.
TEST(BattleKindsResult, EachKindKeepsTheFieldsOfItsBattleTypeThatTheMessageHolds) {
    struct Case {
        BattleSceneKind kind;
        BattleKindTag type;
        std::optional<BattleType> tag;
        const char* fields;
    };
    // A battle without a type name, or with a number in its place, counts as a campaign battle for
    // PvE. For PvP no name means no battle type, and then nothing is kept, not even the result.
    const Case cases[] = {
        {BattleSceneKind::PvE, std::string("floorBattle"), BattleType::PVF, "result keeperID loots"},
        {BattleSceneKind::PvE, std::string("bossBattle"), BattleType::PVB,
         "result dragonGold gold harm heroHarm"},
        {BattleSceneKind::PvE, std::string("factionBossBattle"), BattleType::PVFB,
         "result contribution gold harm heroHarm"},
        {BattleSceneKind::PvE, std::string("ExpelBattle"), BattleType::PVX, "gold harm heroHarm"},
        {BattleSceneKind::PvE, std::monostate{}, BattleType::PVE,
         "result loots gold exp levelUPHero stars leadUpLevel"},
        {BattleSceneKind::PvE, 1, BattleType::PVE, "result loots gold exp levelUPHero stars leadUpLevel"},
        {BattleSceneKind::PvP, std::string("rankBattle"), BattleType::PVR,
         "result gold oldRank newRank prestige"},
        {BattleSceneKind::PvP, std::string("rob"), BattleType::PVP, "result fragmentType"},
        {BattleSceneKind::PvP, std::string("mineRob"), BattleType::PVM, "result goldGain rockGain"},
        {BattleSceneKind::PvP, std::monostate{}, std::nullopt, ""},
    };
    const EveryField every;
    for (const Case& c : cases) {
        const ResultInfo record = buildResultInfo(c.kind, c.type, every.message());
        SCOPED_TRACE(c.fields);
        EXPECT_EQ(record.type, c.tag);
        EXPECT_EQ(heldFields(record), c.fields);
    }
    const ResultInfo campaign = buildResultInfo(BattleSceneKind::PvE, std::monostate{}, every.message());
    ASSERT_EQ(campaign.loots.size(), 1U);
    EXPECT_EQ(campaign.loots[0].value, 5001);
    EXPECT_EQ(campaign.loots[0].count, 2);
    EXPECT_EQ(campaign.leadUpLevel->newLevel, 13);
    const ResultInfo boss = buildResultInfo(BattleSceneKind::PvE, std::string("bossBattle"), every.message());
    // Harm is cut to a whole number: 99.5 becomes 99, and the hero's 50.7 becomes 50.
    EXPECT_EQ(boss.harm, 99);
    ASSERT_EQ(boss.heroHarm.size(), 1U);
    EXPECT_EQ(boss.heroHarm[0].harm, 50);
    // With nothing set in the message, the result stays absent and does not turn into 0.
    const ResultInfo empty =
        buildResultInfo(BattleSceneKind::PvE, std::string("floorBattle"), battleCheckResponse{});
    EXPECT_TRUE(empty.loots.empty());
    EXPECT_FALSE(empty.result.has_value());
}

} // namespace
