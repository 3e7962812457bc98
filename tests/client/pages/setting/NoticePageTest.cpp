// The notice board: the channel's notices as a rebuilt list hanging from the top, sparkles
// that always draw from a real range, and the login scene's one showing per run.

#include "client/pages/setting/NoticePage.h"

#include "CH/ch_notice/NoticeBoard.h"
#include "CH/services/RuleServices.h"
#include "SettingFixture.h"
#include "client/scene/login/LoginScene.h"
#include "client/utils/game/GameGlobals.h"
#include "platform/engine/Director.h"
#include "platform/engine/TestTouch.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WidgetLookup.h"

#include <vector>

namespace {

// Both uses start from the board: list() appends the scroll view's name to this path, and the
// sparkle test follows it as it stands to resize the panel.
constexpr const char* kPanel = "pnl_root/pnl_gonggao";

// The boards among the scene's children.
[[gnu::noinline]] int boards(const engine::Node& scene) {
    int count = 0;
    for (const engine::NodePtr& child : scene.children()) {
        // The cast yields null for a child of another type, so unrelated nodes count 0. Boards
        // nested deeper than the scene's direct children are not counted.
        count += dynamic_cast<clsNoticePage*>(child.get()) != nullptr ? 1 : 0;
    }
    return count;
}

class NoticePageTest : public test::SettingTest {
protected:
    // The half second lets the board's entry run but stays well under the sparkle period of 2.5 s,
    // so a board from here has not yet drawn a random number. The sparkle test relies on that.
    std::shared_ptr<clsNoticePage> openBoard() {
        std::shared_ptr<clsNoticePage> board = clsNoticePage::create();
        board->show();
        bed.advance(0.5);
        return board;
    }
    static ui::ScrollView* list(clsNoticePage& board) {
        return dynamic_cast<ui::ScrollView*>(ui::findPath(&board, path(kPanel, "/slv_neirong")));
    }
};

TEST_F(NoticePageTest, TheNoticesHangFromTheTopTenApartAndARebuildReplacesThem) {
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    // The channel is set before the expected notices are read and before the board is created, so
    // both see the same one.
    for (const std::optional<std::string>& channel :
         {std::optional<std::string>(), std::optional<std::string>("uc")}) {
        g_appChannel = channel;
        const std::vector<NoticeEntry> notices = ch_getNoticeContent();
        ASSERT_FALSE(notices.empty());
        std::shared_ptr<clsNoticePage> board = openBoard();
        ui::ScrollView* view = list(*board);
        ASSERT_NE(view, nullptr);
        // The second pass measures the list after update(). Had the rebuild appended instead of
        // replacing, the item count would be double the notices and the size check would fail.
        for (int pass = 0; pass < 2; ++pass) {
            const std::vector<engine::NodePtr>& items = view->innerContainer().children();
            ASSERT_EQ(items.size(), notices.size());
            // Each item takes its height plus one gap, the last one included. With a gap of 10,
            // items of 100 and 50 give a sum of 170; in a view 300 high the inner height is then
            // 300, so a short list still starts at the top edge. The first item must sit at y 200,
            // and the second has its top at 190 and sits at y 140.
            double sum = 0;
            for (const engine::NodePtr& item : items) {
                sum += item->contentSize().height + clsNoticePage::kItemGap;
            }
            const double inner = view->innerContainerSize().height;
            EXPECT_DOUBLE_EQ(inner, std::max(sum, view->contentSize().height));
            double top = inner;
            for (const engine::NodePtr& item : items) {
                EXPECT_DOUBLE_EQ(item->position().y + item->contentSize().height, top);
                EXPECT_EQ(item->localZOrder(), 5);
                top = item->position().y - clsNoticePage::kItemGap;
            }
            board->update();
        }
        board->removeFromParent();
    }
}

TEST_F(NoticePageTest, SparklesComeInPairsEveryTwoAndAHalfSecondsAndDrawFromARealRange) {
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    std::vector<std::pair<int, int>> ranges;
    // The replacement records each requested range and returns the upper bound. It holds a
    // reference to the local vector, so the previous source has to be put back before the test
    // ends.
    RuleRandomSource previous = setRuleRandomSource([&ranges](int lo, int hi) {
        ranges.emplace_back(lo, hi);
        return hi;
    });
    std::shared_ptr<clsNoticePage> board = openBoard();
    // Two draws per sparkle, one pair per 2.5 s.
    EXPECT_TRUE(ranges.empty());
    bed.advance(clsNoticePage::kSparkleSeconds);
    // Two sparkles with two draws each make 4. The vector is not cleared between the periods, so
    // the next one brings the total to 8.
    EXPECT_EQ(ranges.size(), 4u);
    bed.advance(clsNoticePage::kSparkleSeconds);
    EXPECT_EQ(ranges.size(), 8u);

    // A panel that measures nothing (a layout without its size) still draws from 1 to 1.
    engine::Node* panel = ui::findPath(board.get(), kPanel);
    panel->setContentSize({0, 0.5});
    ranges.clear();
    // Called directly, the effect draws at once and no time has to pass, so the 4 ranges come from
    // the shrunken panel alone.
    board->showEffect();
    ASSERT_EQ(ranges.size(), 4u);
    for (const auto& [lo, hi] : ranges) {
        EXPECT_LE(lo, hi);
    }
    setRuleRandomSource(previous);
}

TEST_F(NoticePageTest, TheLoginSceneShowsTheBoardOnItsFirstVisitOfARunOnly) {
    // The flag is a global that the first showing clears, so it is set here whatever earlier tests
    // in the process left in it.
    isShowNoticePage = true;
    showLogin();
    bed.advance(0.5);
    auto* first = running<clsLoginscene>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(boards(*first), 1);
    EXPECT_FALSE(isShowNoticePage);

    // The flag is not set again here: the second visit has to find it cleared by the first.
    showLogin();
    bed.advance(0.5);
    ASSERT_NE(running<clsLoginscene>(), nullptr);
    EXPECT_EQ(boards(*running<clsLoginscene>()), 0);
}

} // namespace
