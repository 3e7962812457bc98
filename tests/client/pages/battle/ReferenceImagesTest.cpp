#include "BattlePagesFixture.h"
#include "CH/ch_common/RuleTestServices.h"
#include "client/pages/battle/DialoguePage.h"
#include "client/pages/battle/ResultPage.h"
#include "common/logic/config/GameData.h"
#include "support/client/ScreenReference.h"

namespace {

using test::ClientBed;

// The win page and a dialogue line drawn offscreen, against the images in reference/. After a
// deliberate change of drawing, run with IC_UPDATE_REFERENCE=1 and look at the new images.
class BattlePageImages : public test::BattlePagesTest {
protected:
    void expectLikeReference(const std::string& name) {
        test::expectScreenLikeReference(bed, name, "battlepages-");
    }
};

TEST_F(BattlePageImages, ACampaignWinAfterItsReveal) {
    test::ScriptedRandom draws({1, 1});
    ResultInfo r{.type = BattleType::PVE, .result = 1, .stars = 2, .exp = 120, .gold = 300};
    r.loots = {{6, 5101, 2}, {2, 0, 50}, {7, 0, 1}};
    ShowResultPage(r);
    bed.advance(5);
    expectLikeReference("win_page.png");
}

TEST_F(BattlePageImages, ADialogueLineAtTheBottom) {
    auto page = clsDialoguePage::create(*g_dialogueConfig.find(131));
    page->show();
    bed.advance(1);
    expectLikeReference("dialogue_line.png");
}

} // namespace
