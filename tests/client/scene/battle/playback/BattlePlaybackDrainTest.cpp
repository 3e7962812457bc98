#include "PlaybackFixture.h"
#include "PlaybackResult.h"
#include "client/user/ClientUser.h"
#include "common/logic/battle/Battle.h"

#include <gtest/gtest.h>

namespace test {
namespace {

// Whole battles of the shipped data, played from the first action: each wave's end and the
// battle's end wait for the queue to be empty and every action to have finished, so a
// playback that never finishes an action shows here as a battle that never reaches them.
// The arena's battles are server-decided: one wave, played to its end with the result held.
class BattlePlaybackDrainTest
    : public PlaybackTest,
      public ::testing::WithParamInterface<std::tuple<ScenarioKind, std::uint64_t>> {};

TEST_P(BattlePlaybackDrainTest, ABattleDrainsToAnEmptyQueueWithNoActionOpen) {
    startScene(std::get<0>(GetParam()), std::get<1>(GetParam()));
    scene->doEvent("BattleInfo");
    constexpr double kLimitSeconds = 400;
    double waited = 0;
    while (!scene->isState(clsBattlescene::StateShowDialogue) && waited < kLimitSeconds) {
        if (scene->battle != nullptr && scene->battle->isEnded() && !scene->resultInfo) {
            giveEmptyResult(*scene);
        }
        bed.advance(0.1);
        waited += 0.1;
    }
    ASSERT_TRUE(scene->isState(clsBattlescene::StateShowDialogue))
        << "still fighting after " << waited << " s";
    EXPECT_TRUE(scene->bStartFighting);
    EXPECT_EQ(scene->actionCount, 0);
    EXPECT_EQ(scene->pauseCount, 0);
    EXPECT_FALSE(scene->bPause);
    EXPECT_EQ(g_User.battle->popAction(), nullptr);
    bed.advance(5);
    EXPECT_TRUE(scene->effectLayer->children().empty()) << "every number, effect and armature removed itself";
    EXPECT_TRUE(scene->flyLayer->children().empty());
    EXPECT_TRUE(scene->flyLayerMax->children().empty());
    if (std::get<0>(GetParam()) == ScenarioKind::arena) {
        EXPECT_TRUE(g_User.battle->isEnded()) << "a server-decided battle leaves once drained";
    }
}

INSTANTIATE_TEST_SUITE_P(SeededBattles, BattlePlaybackDrainTest,
                         ::testing::Combine(::testing::Values(ScenarioKind::campaign, ScenarioKind::arena),
                                            ::testing::Values(1, 2, 3, 4, 5, 6)));

} // namespace
} // namespace test
