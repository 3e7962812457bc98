#include "BattleSceneFixture.h"
#include "support/LogCapture.h"
#include "support/client/ScreenReference.h"

namespace test {
namespace {

// The field two seconds into the fight, drawn offscreen against reference/. After a deliberate
// change of drawing, run with IC_UPDATE_REFERENCE=1 and look at the image.
TEST_F(BattleSceneTest, TheFieldMidBattleLooksLikeItsReference) {
    LogCapture log;
    TestBattleScene& s = enter(campaignBattle(kOneWave));
    bed.advance(3);
    ASSERT_TRUE(s.isState(clsBattlescene::StateFighting));
    expectScreenLikeReference(bed, "battle_field.png", "battle-");
    EXPECT_EQ(log.missingPictures(), std::vector<std::string>{}) << "every picture of the fight is made";
}

} // namespace
} // namespace test
