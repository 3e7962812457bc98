// The campaign battle answers against the loopback game server: a refused start, the start
// contract every battle start keeps, the check answers reaching the running battle scene
// (and nothing else), and the chapter page's sweep and purchase answers.

#include "client/SendMsg.h"
#include "client/config/TargetPlatform.h"
#include "client/packetHandler/battleHandler/BattleStart.h"
#include "client/packetHandler/battleHandler/LevelPageHooks.h"
#include "client/packetHandler/battleHandler/PlayerBattleSide.h"
#include "client/pages/BasePage.h"
#include "client/pages/battle/ResultInfo.h"
#include "client/scene/battle/BattlescenePVE.h"
#include "client/user/ClientUser.h"
#include "client/utils/guide/GuideTypes.h"
#include "client/utils/response/EventResponse.h"
#include "common/logic/battle/PvEBattle.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"
#include "support/battle/BattleFixture.h"

#include <battle.pb.h>

namespace {

// The sample player before its first attempt at the chapter's checkpoints: no campaign records.
class BattleTest : public test::BattleTest {
protected:
    // The save is edited before the fixture uses it. With no records left, an attempt at a
    // checkpoint counts as story mode, which later tests check.
    BattleTest() : test::BattleTest([](loopback::PlayerSave& save) { save.checkpointRecords.clear(); }) {}
};

std::shared_ptr<clsBattle> newCampaignBattle() {
    return std::make_shared<clsPvEBattle>();
}

// The cast gives null for an empty slot as well as for a battle of another type.
const clsPvEBattle* campaignBattle() {
    return dynamic_cast<const clsPvEBattle*>(g_User.battle.get());
}

// Casts to a reference, so a battle of the wrong type throws instead of being skipped.
void initCampaign(clsBattle& battle, int checkpoint, double seed) {
    dynamic_cast<clsPvEBattle&>(battle).C_init(checkpoint, seed, battlePlayerOf(g_User));
}

// The checkpoint row is set only by a successful C_init, so its presence separates a built battle
// from one just created.
bool isInitialised(const clsBattle* battle) {
    const auto* waves = dynamic_cast<const clsPvEBattle*>(battle);
    return waves != nullptr && waves->checkpoint() != nullptr;
}

constexpr int kCheckpoint = 10101;
constexpr int kRefusal = 20003;

engine::Scene* running() {
    return engine::director().runningScene();
}

// Null while another scene runs, which is how tests wait for the battle scene or show that there
// is none.
clsBattlescene* battleScene() {
    return dynamic_cast<clsBattlescene*>(running());
}

TEST_F(BattleTest, AStartRefusedWithAMessageIdShowsItsTipAndStartsNoBattle) {
    g_guideReceivedFlags = 0;
    // The loopback server is kept from answering by itself, so the refusal sent below is the only
    // reply.
    server.silent(true);
    battleRequest request;
    request.set_checkpoint(kCheckpoint);
    sendMsg("battleRequest", request, "battleResponse");
    battleResponse refused;
    refused.set_msgid(kRefusal);
    refused.set_checkpoint(kCheckpoint);
    // The checkpoint and seed are filled in as for a real start, which leaves the message id as
    // the one reason not to start.
    refused.set_randomseed(3);
    ASSERT_TRUE(server.send("battleResponse", refused));
    // sendMsg registered the awaited answer; once it is no longer pending, the handler has dealt
    // with it.
    ASSERT_TRUE(settle([] { return !g_eventResponse.isPending("battleResponse"); }));
    // A scene would appear only after the cover has closed, so time has to pass before its absence
    // means anything.
    step(3);
    EXPECT_EQ(tipIds(), std::vector<int>{kRefusal});
    EXPECT_EQ(g_User.battle, nullptr);
    EXPECT_EQ(battleScene(), nullptr);
    EXPECT_EQ(g_guideReceivedFlags & static_cast<int>(GuideMsgFlag::BATTLE), 0)
        << "no start for the tutorial";
}

// Records the steps of a start in the order they happen.
std::vector<std::string> g_steps;

// A battle scene that notes when it is made, given its result and entered, and passes the calls on
// to the real scene. Together with the note from the init callback this gives the whole order of a
// start.
class ProbeScene : public clsBattlescenePVE {
public:
    ProbeScene() {
        // Reads the stored battle during construction: a scene made before the battle is built
        // would record "made early".
        g_steps.push_back(isInitialised(g_User.battle.get()) ? "made, initialised" : "made early");
    }
    void onBattleResult(const ResultInfo& result) override {
        g_steps.push_back("result");
        clsBattlescenePVE::onBattleResult(result);
    }
    void onEnter() override {
        g_steps.push_back("pushed");
        clsBattlescenePVE::onEnter();
    }
};

TEST_F(BattleTest, AStartStoresAndInitialisesItsBattleThenMakesHandsOverAndPushesItsSceneUnderTheCover) {
    g_steps.clear();
    engine::Scene* hub = running();
    const std::shared_ptr<clsBattle> battle = newCampaignBattle();
    battleCheckResponse record;
    record.set_result(1);
    record.set_gold(30);
    const double start = bed.now();
    ASSERT_TRUE(startBattleScene<ProbeScene>(
        battle,
        [&](clsBattle& fought) {
            // Comparing addresses shows that the battle is already the user's current one when its
            // init runs.
            g_steps.push_back(g_User.battle.get() == &fought ? "init, stored" : "init, not stored");
            initCampaign(fought, kCheckpoint, 7);
        },
        keepMessage(record)));
    // The start has returned, yet only the init has run; the scene waits for the cover.
    EXPECT_EQ(g_steps, std::vector<std::string>{"init, stored"}) << "the scene is made under the cover only";
    EXPECT_EQ(running(), hub);
    ASSERT_TRUE(stepUntil([] { return dynamic_cast<ProbeScene*>(running()) != nullptr; }));
    // The scene may not appear earlier than the cover's delay, measured on the test clock from
    // before the start.
    EXPECT_GE(bed.now() - start, clsTransitionScene::kCoveredDelay);
    // The result arrives before the scene is entered, so onEnter can already rely on the record.
    EXPECT_EQ(g_steps, (std::vector<std::string>{"init, stored", "made, initialised", "result", "pushed"}));
    ASSERT_TRUE(battleScene()->resultInfo);
    EXPECT_EQ(battleScene()->resultInfo->gold, 30);

    // Popping reveals the scene below; had the battle scene replaced the hub, there would be
    // nothing to return to.
    engine::director().popScene();
    step(0.1);
    EXPECT_EQ(running(), hub) << "pushed over the hub, not in its place";
}

// A start stores its battle before initialising it, so a failed init has to put the previous one
// back. Checkpoint 999999 has no battle to build, which makes the init fail.
TEST_F(BattleTest, AStartWhoseBattleCannotBeBuiltKeepsThePreviousBattleAndPushesNothing) {
    const std::shared_ptr<clsBattle> previous = newCampaignBattle();
    g_User.battle = previous;
    EXPECT_FALSE(startBattleScene<clsBattlescenePVE>(
        newCampaignBattle(), [](clsBattle& fought) { initCampaign(fought, 999999, 1); }));
    step(3);
    EXPECT_EQ(g_User.battle, previous);
    EXPECT_EQ(battleScene(), nullptr);
    EXPECT_TRUE(log.contains("the battle cannot be built"));
}

TEST_F(BattleTest,
       ACampaignStartBuildsTheCheckpointsBattlePushesTheSceneTellsTheTutorialAndReportsTheStartOnIosOnly) {
    for (const TargetPlatform platform : {TargetPlatform::Android, TargetPlatform::iPhone}) {
        SCOPED_TRACE(platform == TargetPlatform::iPhone ? "iOS" : "Android");
        targetPlatform = platform;
        // The device's calls and the tutorial flags build up over time; both are emptied so that
        // the second round sees only its own.
        device->clear();
        g_guideReceivedFlags = 0;
        requestBattle(kCheckpoint);
        EXPECT_EQ(g_guideReceivedFlags, static_cast<int>(GuideMsgFlag::BATTLE))
            << "the tutorial hears of the start";
        const clsPvEBattle* fought = campaignBattle();
        ASSERT_NE(fought, nullptr);
        const StageColumns* row = fought->checkpoint();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->id, kCheckpoint);
        // This holds in the second round too, because the first battle is left without being
        // finished and so makes no record.
        EXPECT_TRUE(fought->isStoryMode()) << "the sample player has no record of it";
        ASSERT_TRUE(stepUntil([] { return dynamic_cast<clsBattlescenePVE*>(running()) != nullptr; }));
        const std::vector<std::string> expected = platform == TargetPlatform::iPhone
                                                      ? std::vector<std::string>{"checkpoint start 西岐城1"}
                                                      : std::vector<std::string>{};
        EXPECT_EQ(device->calls(), expected);
        // A second request is refused while a battle scene runs or a scene change is under way, so
        // the round ends by leaving the battle and letting the change settle.
        engine::director().popScene();
        ASSERT_TRUE(stepUntilSceneSettles());
    }
    // The platform is a global, and tests that run later would otherwise see the last value of the
    // loop.
    targetPlatform = TargetPlatform::Other;
}

// A second start answer under the cover or over a running battle would free the battle its
// cards read.
TEST_F(BattleTest, ASecondStartUnderTheCoverOrDuringTheBattleIsRefused) {
    battleResponse again;
    again.set_checkpoint(kCheckpoint);
    again.set_randomseed(9);
    requestBattle(kCheckpoint);
    // Holding the battle keeps its address from being reused, so the comparisons below cannot
    // match a new battle by chance.
    const std::shared_ptr<clsBattle> first = g_User.battle;
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(battleScene(), nullptr) << "the cover is still closing";
    ASSERT_TRUE(server.send("battleResponse", again));
    // A start has two closed periods with a message each: first the scene change while the cover
    // closes, then the running battle scene.
    ASSERT_TRUE(
        settle([this] { return log.contains("battle start: refused, a scene change is under way"); }));
    EXPECT_EQ(g_User.battle, first);

    ASSERT_TRUE(stepUntil([] { return battleScene() != nullptr; }));
    ASSERT_TRUE(server.send("battleResponse", again));
    ASSERT_TRUE(settle([this] { return log.contains("battle start: refused, a battle scene runs"); }));
    EXPECT_EQ(g_User.battle, first);
    EXPECT_EQ(battleScene()->battle, first.get());
    step(3);
    // The cards keep pointers into the battle's entities, so each one must still match the entity
    // of its cell in the first battle.
    for (const auto& [cell, card] : battleScene()->battleObjects) {
        EXPECT_EQ(card->entity, first->getEntity(cell)) << "cell " << cell;
    }
    // The hub and one battle scene make two; a second start that got through would have pushed a
    // third.
    EXPECT_EQ(engine::director().sceneCount(), 2U) << "one battle over the hub";
}

TEST_F(BattleTest, TheCheckOfAFinishedBattleCarriesItsClaimAndItsAnswerBecomesTheScenesRecord) {
    requestBattle(kCheckpoint);
    ASSERT_TRUE(stepUntil([] { return battleScene() != nullptr; }));
    // The battle is run to its end directly and not at the scene's pace, and the check the server
    // then receives is the client's claim about it.
    g_User.battle->setAutoUseSkill(true);
    g_User.battle->runToEnd();
    const auto check = server.expect("battleCheck");
    ASSERT_TRUE(check);
    const auto claim = check->body<battleCheck>();
    // The claim is decoded from what was sent; the record is later compared with it and not with a
    // fixed outcome, so the test holds for a win and for a loss.
    ASSERT_TRUE(claim);
    EXPECT_TRUE(claim->storymode());
    EXPECT_TRUE(claim->has_result());
    EXPECT_TRUE(claim->has_digest());
    ASSERT_TRUE(settle([] { return !g_eventResponse.isPending("battleCheckResponse"); }));

    ASSERT_TRUE(battleScene()->resultInfo);
    const ResultInfo& record = *battleScene()->resultInfo;
    EXPECT_EQ(record.type, BattleType::PVE);
    EXPECT_EQ(record.result, claim->result());
    // Result 1 is a win and brings 3 stars, 200 gold and 50 exp; otherwise the record must hold
    // zeros.
    const bool won = claim->result() == 1;
    EXPECT_EQ(record.stars, won ? 3 : 0);
    EXPECT_EQ(record.gold, won ? 200 : 0);
    EXPECT_EQ(record.exp, won ? 50 : 0);
    EXPECT_TRUE(tipIds().empty());
    EXPECT_EQ(device->calls().back(),
              std::string("checkpoint ") + (claim->result() == 2 ? "fail" : "finish") + " 西岐城1");
}

// The server's refusals (a failed or refused check) are no defeat.
TEST_F(BattleTest, ACheckAnswerWithAnErrorShowsItsTipAndGivesTheSceneNoRecord) {
    requestBattle(kCheckpoint);
    ASSERT_TRUE(stepUntil([] { return battleScene() != nullptr; }));
    // The server is silenced only now, because the request above needs its answer to open the
    // battle.
    server.silent(true);
    sendMsg("battleCheck", battleCheck{}, "battleCheckResponse");
    battleCheckResponse refused;
    refused.set_errorid(1);
    // The refusal also carries result 2, a defeat, so a handler that read the result before the
    // error would give the scene a record.
    refused.set_result(2);
    ASSERT_TRUE(server.send("battleCheckResponse", refused));
    ASSERT_TRUE(settle([] { return !g_eventResponse.isPending("battleCheckResponse"); }));
    EXPECT_EQ(tipIds(), std::vector<int>{1});
    EXPECT_FALSE(battleScene()->resultInfo);
}

TEST_F(BattleTest, ACheckAnswerWhenNoBattleSceneRunsReachesNoSceneAndStillEndsItsAwait) {
    // The answer must do no harm with an empty battle slot, nor with a battle that was never
    // initialised and has no scene.
    for (const bool withBattle : {false, true}) {
        SCOPED_TRACE(withBattle ? "a battle kept from before" : "no battle at all");
        g_User.battle = withBattle ? newCampaignBattle() : nullptr;
        server.silent(true);
        sendMsg("battleCheck", battleCheck{}, "battleCheckResponse");
        battleCheckResponse answer;
        answer.set_errorid(0);
        answer.set_result(1);
        ASSERT_TRUE(server.send("battleCheckResponse", answer));
        // The await has to end even though no scene takes the answer, or the client would go on
        // waiting for it.
        ASSERT_TRUE(settle([] { return !g_eventResponse.isPending("battleCheckResponse"); }));
        EXPECT_EQ(battleScene(), nullptr);
        EXPECT_TRUE(tipIds().empty());
    }
}

TEST_F(BattleTest, CheckAnswersReportTheCheckpointToAnalyticsATimeOutAsFinished) {
    g_User.battle = newCampaignBattle();
    // The report names the checkpoint, so the battle has to be initialised; no scene is needed for
    // it.
    initCampaign(*g_User.battle, kCheckpoint, 5);
    server.silent(true);
    // Only result 2 counts as a failure, so result 3, the time-out, is reported like a win.
    for (const auto& [result, stage] : {std::pair{1, "finish"}, {2, "fail"}, {3, "finish"}}) {
        device->clear();
        sendMsg("battleCheck", battleCheck{}, "battleCheckResponse");
        battleCheckResponse answer;
        answer.set_errorid(0);
        answer.set_result(result);
        ASSERT_TRUE(server.send("battleCheckResponse", answer));
        ASSERT_TRUE(settle([] { return !g_eventResponse.isPending("battleCheckResponse"); }));
        EXPECT_EQ(device->calls(), std::vector<std::string>{std::string("checkpoint ") + stage + " 西岐城1"})
            << "result " << result;
    }
}

// A small chapter page that writes down which calls reach it. The handlers find it by its tag, and
// it writes to the test's own list, so that list has to outlive the page.
class LevelPage : public clsBasePage, public SweepView {
public:
    explicit LevelPage(std::vector<std::string>& calls)
        : clsBasePage("res/UI/test_level_page.json"), calls_(calls) {
        setTag(kTagLevelPage);
    }
    void update() override { calls_.push_back("update"); }
    // The number of results is noted to show that the whole answer was passed on.
    void onSweep(const sweepResponse& reply) override {
        calls_.push_back("onSweep " + std::to_string(reply.battleresults_size()));
    }

private:
    std::vector<std::string>& calls_;
};

TEST_F(BattleTest, SweepAndPurchaseAnswersRedrawTheOpenChapterPageOrShowTheirError) {
    struct Case {
        const char* request;
        const char* answer;
        int errorID;
        bool pageOpen;
        std::vector<std::string> calls;
    };
    // Both answers are tried in three ways: good with the page open, refused with the page open,
    // and good without a page, where nothing may be called.
    const Case cases[] = {
        {"sweepRequest", "sweepResponse", 0, true, {"onSweep 2"}},
        {"sweepRequest", "sweepResponse", kRefusal, true, {}},
        {"sweepRequest", "sweepResponse", 0, false, {}},
        {"buyCheckpointCountRequest", "buyCheckpointCountResponse", 0, true, {"update"}},
        {"buyCheckpointCountRequest", "buyCheckpointCountResponse", kRefusal, true, {}},
        {"buyCheckpointCountRequest", "buyCheckpointCountResponse", 0, false, {}},
    };
    // With the server silent, the answers built in the loop are the only ones to arrive.
    server.silent(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.answer) + " " + std::to_string(c.errorID) +
                     (c.pageOpen ? "" : " without the page"));
        std::vector<std::string> calls;
        std::shared_ptr<LevelPage> page;
        if (c.pageOpen) {
            page = std::make_shared<LevelPage>(calls);
            running()->addChild(page, 1, kTagLevelPage);
        }
        // Tips from an earlier refusal would otherwise still be listed when the next case compares
        // them.
        bed.clearTips();
        if (std::string(c.request) == "sweepRequest") {
            sendMsg(c.request, sweepRequest{}, c.answer);
            sweepResponse answer;
            answer.set_errorid(c.errorID);
            // Two empty results are enough, since the page notes only their count as "onSweep 2".
            answer.add_battleresults();
            answer.add_battleresults();
            ASSERT_TRUE(server.send(c.answer, answer));
        } else {
            sendMsg(c.request, buyCheckpointCountRequest{}, c.answer);
            buyCheckpointCountResponse answer;
            answer.set_errorid(c.errorID);
            ASSERT_TRUE(server.send(c.answer, answer));
        }
        ASSERT_TRUE(settle([&] { return !g_eventResponse.isPending(c.answer); }));
        EXPECT_EQ(calls, c.calls);
        // A refusal shows exactly its own id as a tip, and a good answer shows none, with or
        // without the page.
        EXPECT_EQ(tipIds(), c.errorID != 0 ? std::vector<int>{c.errorID} : std::vector<int>{});
        if (page) {
            // The scene shares ownership of the page. Left there, it would refer to a list that
            // ends with this round, and the next case without a page would still find one.
            page->removeFromParent();
        }
    }
}

} // namespace
