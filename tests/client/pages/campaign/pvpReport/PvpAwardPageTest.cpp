// The arena's reward popup as the page factory builds it: a row per bracket of the shared table,
// rank 1 at the top, each with its banner and an icon per reward (up to four, the rest of the
// slots hidden); a touch anywhere closes it.

#include "client/pages/campaign/pvpReport/PvpAwardPage.h"

#include "CH/ch_pvpRankReward/PvpRankReward.h"
#include "PvpReportFixture.h"
#include "client/pages/PageManager.h"
#include "client/utils/Lookup.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/TestTouch.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>

namespace test {
namespace {

using PvpAwards = PvpReportTest;

TEST_F(PvpAwards, EveryBracketShowsItsBannerAndItsRewardsFromTheTopRankDown) {
    start({});
    GetPageManager().showTagPage(kTagPvpAwardPage);
    bed.advance(2);
    auto* list =
        dynamic_cast<ui::ScrollView*>(bed.find("kTagPvpAwardPage/pnl_root/pnl_tanchuang/slv_paiming"));
    ASSERT_NE(list, nullptr) << bed.missing();
    std::vector<engine::Node*> rows;
    for (const engine::NodePtr& row : list->innerContainer().children()) {
        rows.push_back(row.get());
    }
    std::ranges::sort(
        rows, [](const engine::Node* a, const engine::Node* b) { return a->position().y > b->position().y; });
    const std::vector<PvpRewardRow> brackets = ch_PvpExtraAward();
    ASSERT_EQ(rows.size(), brackets.size());
    ASSERT_EQ(rows.size(), 10u);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE("bracket " + std::to_string(k + 1));
        auto* banner = getwidget<ui::ImageView>(rows[k], {"img_number1"});
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->texture().name, brackets[k].banner);
        for (std::size_t slot = 1; slot <= 4; ++slot) {
            engine::Node* place = getwidget(rows[k], {"pnl_icon" + std::to_string(slot)});
            const bool held = slot <= brackets[k].items.size();
            EXPECT_EQ(place->isVisible(), held) << "slot " << slot;
            EXPECT_EQ(place->children().size(), held ? 1u : 0u) << "slot " << slot;
        }
    }
    EXPECT_GE(list->innerContainerSize().height, list->contentSize().height);

    engine::tapNode(*bed.find("kTagPvpAwardPage/pnl_root/pnl_tanchuang/lbt_biaoti"));
    bed.advance(0.5);
    EXPECT_EQ(bed.scene()->childByTag(kTagPvpAwardPage), nullptr);
}

} // namespace
} // namespace test
