// A hundred battles of the shipped data, each started by the server's answer through the
// campaign handler and fought by the client's simulation with presses drawn from the test's
// seed: every claim the client sends passes the loopback server's check.

#include "client/user/ClientUser.h"
#include "client/utils/response/EventResponse.h"
#include "common/logic/battle/PvEBattle.h"
#include "support/battle/BattleFixture.h"

#include <random>

namespace {

using test::BattleTest;

constexpr int kBattles = 100;
constexpr int kFirstCheckpoint = 10101;
constexpr int kCheckpoints = 12; // 10101 to 10112, waves of one to three

TEST_F(BattleTest, EveryClaimOfAHundredSeededBattlesPassesTheServersCheck) {
    for (int i = 0; i < kBattles; ++i) {
        const int checkpoint = kFirstCheckpoint + i % kCheckpoints;
        SCOPED_TRACE("battle " + std::to_string(i + 1) + " at checkpoint " + std::to_string(checkpoint));
        bed.clearTips();
        requestBattle(checkpoint);
        auto* battle = dynamic_cast<clsPvEBattle*>(g_User.battle.get());
        ASSERT_NE(battle, nullptr);
        ASSERT_FALSE(battle->heros().empty());
        std::mt19937 presses(static_cast<unsigned>(i));
        battle->setAutoUseSkill(i % 2 == 0);
        while (!battle->isEnded()) {
            if (presses() % 8 == 0) {
                battle->onSpAtk(7 + static_cast<int>(presses() % 6));
            }
            battle->onTick(100);
        }
        EXPECT_GT(battle->curTime(), 0);
        ASSERT_TRUE(settle([] { return !g_eventResponse.isPending("battleCheckResponse"); }));
        EXPECT_TRUE(tipIds().empty())
            << "the check refused the claim (tip " << (tipIds().empty() ? 0 : tipIds()[0]) << ")";
    }
    EXPECT_EQ(server.applied("battleCheck"), kBattles);
}

} // namespace
