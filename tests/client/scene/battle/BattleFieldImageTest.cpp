#include "BattleSceneFixture.h"
#include "platform/render/sdl/ImageCompare.h"

#include <filesystem>

namespace test {
namespace {

// The field two seconds into the fight, drawn offscreen against reference/. After a deliberate
// change of drawing, run with IC_UPDATE_REFERENCE=1 and look at the image.
TEST_F(BattleSceneTest, TheFieldMidBattleLooksLikeItsReference) {
    TestBattleScene& s = enter(campaignBattle(kOneWave));
    bed.advance(3);
    ASSERT_TRUE(s.isState(clsBattlescene::StateFighting));
    const std::filesystem::path shot = bed.writable() / "battle_field.png";
    ASSERT_TRUE(bed.screenshot(shot));
    const std::filesystem::path reference = ClientBed::dataDir() / "reference" / "battle_field.png";
    std::string kept;
    const ImageDifference d = compareWithReference(shot.string(), reference.string(), "battle-", kept);
    EXPECT_TRUE(d.matches()) << "the frame differs from " << reference << " in " << d.share * 100
                             << " % of the pixels; it is kept as " << kept;
}

} // namespace
} // namespace test
