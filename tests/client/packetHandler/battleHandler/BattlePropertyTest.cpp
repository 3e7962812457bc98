// A hundred battles of the shipped data, each started by the server's answer through the
// campaign handler and presented by the campaign scene under virtual time, at four times the
// normal speed, with presses drawn from the test's seed and the story lines tapped away as they
// come: each drains from the appearance to the result with no action left playing, and every
// claim the client sends passes the loopback server's check.

#include "client/scene/battle/BattleSettings.h"
#include "client/scene/battle/BattlescenePVE.h"
#include "client/user/ClientUser.h"
#include "client/utils/game/GameGlobals.h"
#include "client/utils/response/EventResponse.h"
#include "common/logic/battle/PvEBattle.h"
#include "platform/engine/Director.h"
#include "support/battle/BattleFixture.h"

#include <random>
#include <utility>

namespace {

constexpr int kBattles = 100;
constexpr int kFirstCheckpoint = 10101;
constexpr int kCheckpoints = 12; // 10101 to 10112, waves of one to three
constexpr double kFastSpeed = 4;
// Scaled seconds: far beyond the longest battle with its appearance and lines.
constexpr double kBattleLimit = 150;

// Stamina and bought attempts for every battle at the sample's won checkpoints.
void enoughForEveryBattle(loopback::PlayerSave& save) {
    save.playerinfo->set_stamina(kBattles * 6);
    for (CheckpointRecordMsg& record : save.checkpointRecords) {
        record.set_buycounts(kBattles);
    }
}

class BattleProperty : public test::BattleTest {
protected:
    BattleProperty() : test::BattleTest(enoughForEveryBattle) {}

    void SetUp() override {
        BattleTest::SetUp();
        previousSpeed_ = std::exchange(g_speed, kFastSpeed);
    }

    void TearDown() override {
        BattleTest::TearDown();
        g_speed = previousSpeed_;
    }

    // Steps the scene to its result state, tapping each line away and pressing ultimates while
    // fighting.
    bool playToTheResult(clsBattlescene& scene, std::mt19937& presses) {
        for (double t = 0; t < kBattleLimit / kFastSpeed; t += test::ClientBed::kFrameSeconds) {
            if (scene.isState(clsBattlescene::StateGameResult)) {
                return true;
            }
            if (line() != nullptr) {
                tapLine();
                continue;
            }
            if (scene.isState(clsBattlescene::StateFighting) && presses() % 8 == 0) {
                g_User.battle->onSpAtk(7 + static_cast<int>(presses() % 6));
            }
            step(test::ClientBed::kFrameSeconds);
        }
        return scene.isState(clsBattlescene::StateGameResult);
    }

private:
    double previousSpeed_ = 1;
};

TEST_F(BattleProperty, AHundredSeededBattlesDrainToTheirResultAndEveryClaimPassesTheServersCheck) {
    for (int i = 0; i < kBattles; ++i) {
        const int checkpoint = kFirstCheckpoint + i % kCheckpoints;
        SCOPED_TRACE("battle " + std::to_string(i + 1) + " at checkpoint " + std::to_string(checkpoint));
        bed.clearTips();
        storeAutoUseSkill(i % 2 == 0);
        requestBattle(checkpoint);
        ASSERT_TRUE(
            stepUntil([] { return dynamic_cast<clsBattlescenePVE*>(engine::director().runningScene()); }));
        auto* scene = dynamic_cast<clsBattlescenePVE*>(engine::director().runningScene());
        ASSERT_NE(scene, nullptr);
        EXPECT_TRUE(scene->isState(clsBattlescene::StateAppearing)) << scene->getState();
        std::mt19937 presses(static_cast<unsigned>(i));
        ASSERT_TRUE(playToTheResult(*scene, presses))
            << scene->getState() << " wave " << scene->curBattle << " of " << scene->totalBattle;
        EXPECT_EQ(scene->actionCount, 0);
        EXPECT_GT(g_User.battle->curTime(), 0);
        ASSERT_TRUE(settle([] { return !g_eventResponse.isPending("battleCheckResponse"); }));
        EXPECT_TRUE(tipIds().empty())
            << "the check refused the claim (tip " << (tipIds().empty() ? 0 : tipIds()[0]) << ")";
        ASSERT_TRUE(scene->resultInfo);
        engine::director().popScene();
        step(test::ClientBed::kFrameSeconds);
    }
    EXPECT_EQ(server.applied("battleCheck"), kBattles);
}

} // namespace
