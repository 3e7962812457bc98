// The arena tab, scrolled to the player's own row, drawn offscreen against its reference image. After a
// deliberate change of drawing, run with IC_UPDATE_REFERENCE=1 and look at the image.

#include "RodeoFixture.h"
#include "client/scene/main/MainScene.h"
#include "platform/ui/ScrollView.h"
#include "support/client/ScreenReference.h"

namespace {

using test::RodeoTest;

TEST_F(RodeoTest, TheArenaWithItsRankList) {
    host::setTimeZone("CST-8");
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(openArena());
    bed.advance(3);
    // The list scrolled down to the player's own row with its countdown.
    auto* list = dynamic_cast<ui::ScrollView*>(bed.find(arenaPath("pnl_caozuoqu/slv_player")));
    ASSERT_NE(list, nullptr);
    list->jumpToBottom();
    bed.advance(0.1);
    // The marquee's line scrolls on the frames the login took, which vary from run to run.
    if (clsMainScene* main = GetMainScene()) {
        if (engine::Node* line = main->marqueeBar().childByTag(clsMainScene::kMarqueeTextTag)) {
            line->setVisible(false);
        }
    }
    test::expectScreenLikeReference(bed, "arena.png", "arena-");
}

} // namespace
