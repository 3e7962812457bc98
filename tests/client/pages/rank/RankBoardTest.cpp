// The leaderboard against the loopback game server: the first board is asked for and drawn
// with the shared pool's rows, tabs ask only for boards not held, the own row and place, and
// the list's inner area follows the rows' height.

#include "RankFixture.h"
#include "client/pages/PageManager.h"
#include "client/pages/rank/RankManager.h"
#include "client/pages/rank/RankPage.h"
#include "client/pages/rank/RankPages.h"
#include "client/pages/rank/RankRows.h"
#include "client/pages/rank/RankViews.h"
#include "client/utils/LabelText.h"
#include "client/utils/Lookup.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"
#include "platform/engine/TestTouch.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <gmock/gmock.h>

#include <other.pb.h>

namespace {

// Opens the board against the loopback server and reads it from two sides: the drawn rows through
// the scroll view and the shared pool g_rankList, and the traffic through the server's record of
// rankRequest.
class RankBoardTest : public test::RankTest {
protected:
    // Null while no board is open, so code that waits for the page has to test it first.
    clsRankManager* board() const {
        return dynamic_cast<clsRankManager*>(engine::director().runningScene()->childByTag(kTagRankPage));
    }
    ui::ScrollView* list() const { return dynamic_cast<ui::ScrollView*>(bed.find(path(kList, "slv_list"))); }
    void openBoard() {
        ASSERT_NO_FATAL_FAILURE(loginToHub());
        open(kTagRankPage);
        // The page exists before its data does. The shown type stays kNoRankBoard until a board
        // has been drawn, so that is what ends the wait.
        ASSERT_TRUE(
            settle([this] { return board() != nullptr && board()->rankPage().showType() != kNoRankBoard; }));
        bed.advance(0.5);
    }
    void tapTab(const char* tab) {
        pause();
        ASSERT_TRUE(bed.tap(path(kTabs, tab))) << bed.missing();
        bed.advance(0.1);
    }
    // A label without text reads as an empty string. The widget itself must exist, because the
    // lookup result is dereferenced.
    static std::string rowText(const ui::WidgetPtr& row, const char* label) {
        return labelString(*getwidget(row.get(), {label})).value_or("");
    }
    static bool rowShows(const ui::WidgetPtr& row, const char* widget) {
        return getwidget(row.get(), {widget})->isVisible();
    }
    // Returns the board types asked for so far, in order. The loop is bounded by the number of
    // requests the server has applied, so it does not wait for one that was never sent, and each
    // request is checked to ask for page 1.
    std::vector<int> requestedBoards() {
        std::vector<int> boards;
        for (int n = sent("rankRequest"); n > 0; --n) {
            const std::optional<loopback::Received> request = server.expect("rankRequest");
            if (!request) {
                break;
            }
            const rankRequest body = request->body<rankRequest>().value_or(rankRequest{});
            EXPECT_EQ(body.page(), 1);
            boards.push_back(body.type());
        }
        return boards;
    }
};

TEST_F(RankBoardTest, TheFirstBoardIsDrawnWithThePoolsRowsAndTheOwnRowStandsOut) {
    ASSERT_NO_FATAL_FAILURE(openBoard());
    // Opening the board sends one request, for the checkpoint board.
    EXPECT_THAT(requestedBoards(), ::testing::ElementsAre(VAR_RankType_Checkpoint));
    ui::ScrollView* view = list();
    ASSERT_NE(view, nullptr);
    const auto& rows = view->innerContainer().children();
    ASSERT_EQ(rows.size(), 6u);
    int ownRows = 0;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const ui::WidgetPtr& row = g_rankList[k];
        // Compares node addresses: the view must hold the pool's own rows in pool order, not
        // copies with the same texts.
        EXPECT_EQ(rows[k].get(), row.get()) << "row " << k << " comes from the pool";
        // Places count from 1 while the pool counts from 0, so the row at index 0 shows 1.
        EXPECT_EQ(rowText(row, "lba_paiming"), std::to_string(k + 1));
        EXPECT_TRUE(rowShows(row, "lba_guanqia"));
        EXPECT_FALSE(rowShows(row, "lba_meili"));
        EXPECT_FALSE(rowShows(row, "lba_shouji"));
        // The own row is told by the sample player's name, and it differs from the others in two
        // ways, the frame and the name colour. Both are checked on the other rows too, so a
        // highlight on a wrong row fails.
        const bool own = rowText(row, "lbt_name") == "青云试剑";
        ownRows += own ? 1 : 0;
        EXPECT_EQ(rowShows(row, "img_biankuang"), own) << "row " << k;
        const engine::Color3 colour = getwidget(row.get(), {"lbt_name"})->color();
        EXPECT_EQ(colour, own ? clsRankPage::kOwnNameColor : clsRankPage::kNameColor) << "row " << k;
    }
    EXPECT_EQ(ownRows, 1);
    EXPECT_EQ(rowText(g_rankList[0], "lba_guanqia"), "96");
    // The sample player has no stars yet and stands last.
    EXPECT_TRUE(bed.isShown(path(kList, "lba_paiming")));
    // The own place is shown apart from the list as well; with six rows and the player last it is
    // 6.
    EXPECT_EQ(bed.text(path(kList, "lba_paiming")), "6");
    EXPECT_FALSE(bed.isShown(path(kList, "img_wenzi_weirubang")));
    EXPECT_TRUE(bed.isShown(path(kList, "pnl_biaoti/img_wenzi_guanqia")));
    EXPECT_FALSE(bed.isShown(path(kList, "pnl_biaoti/img_wenzi_meili")));
}

TEST_F(RankBoardTest, TabsAskOnlyForBoardsNotHeldAndReuseTheSameRows) {
    ASSERT_NO_FATAL_FAILURE(openBoard());
    // Remembers the row nodes by address, so that the end of the test can tell reused rows from
    // rebuilt ones.
    const std::vector<engine::Node*> firstRows = [this] {
        std::vector<engine::Node*> rows;
        for (const engine::NodePtr& row : list()->innerContainer().children()) {
            rows.push_back(row.get());
        }
        return rows;
    }();

    // This tab is already showing, so the tap must not send anything; the request list further
    // down has the checkpoint board just once.
    ASSERT_NO_FATAL_FAILURE(tapTab("btn_guanqia"));
    ASSERT_NO_FATAL_FAILURE(tapTab("btn_meili"));
    // The charm board is not held yet, so the page changes only after the server has answered.
    ASSERT_TRUE(settle([this] { return board()->rankPage().showType() == VAR_RankType_Charm; }));
    bed.advance(0.5);
    EXPECT_TRUE(rowShows(g_rankList[0], "lba_meili"));
    EXPECT_FALSE(rowShows(g_rankList[0], "lba_guanqia"));
    EXPECT_EQ(rowText(g_rankList[0], "lba_meili"), "1250");
    EXPECT_TRUE(bed.isShown(path(kList, "pnl_biaoti/img_wenzi_meili")));

    ASSERT_NO_FATAL_FAILURE(tapTab("btn_guanqia"));
    // No waiting for an answer here: the board is held, and the short advance inside tapTab is
    // enough to draw it.
    EXPECT_EQ(board()->rankPage().showType(), VAR_RankType_Checkpoint) << "held: drawn at once";
    bed.advance(0.5);
    EXPECT_THAT(requestedBoards(), ::testing::ElementsAre(VAR_RankType_Checkpoint, VAR_RankType_Charm));
    std::vector<engine::Node*> rows;
    for (const engine::NodePtr& row : list()->innerContainer().children()) {
        rows.push_back(row.get());
    }
    // Same addresses in the same order after going to charm and back.
    EXPECT_EQ(rows, firstRows);
}

TEST_F(RankBoardTest, AnEmptyListKeepsTheHeldOneAndATapOnTheOwnRowAsksNothing) {
    ASSERT_NO_FATAL_FAILURE(openBoard());
    // A push whose lists are all empty must not wipe the board that is drawn.
    onRankInfo(rankInfo{});
    EXPECT_EQ(list()->innerContainer().children().size(), 6u);

    pause();
    const auto own =
        std::ranges::find_if(g_rankList.begin(), g_rankList.begin() + 6,
                             [](const ui::WidgetPtr& row) { return rowText(row, "lbt_name") == "青云试剑"; });
    ASSERT_NE(own, g_rankList.begin() + 6);
    EXPECT_TRUE(engine::tapNode(**own).reached);
    bed.advance(0.5);
    // The tap reaches the row, yet neither a query nor a card follows, because the row belongs to
    // the player.
    EXPECT_EQ(sent("queryPlayerRequest"), 0);
    EXPECT_EQ(engine::director().runningScene()->childByTag(kTagPlayerInfoPage), nullptr);
}

TEST_F(RankBoardTest, TheOwnPlaceShowsFromOneToAHundred) {
    ASSERT_NO_FATAL_FAILURE(openBoard());
    clsRankPage& page = board()->rankPage();
    // Values at and just past both ends of the range: 1 and 100 show the place, while 101, 0, a
    // negative number and an absent rank show the not-ranked picture instead.
    const struct {
        std::optional<int> rank;
        bool shown;
    } cases[] = {{1, true}, {100, true}, {101, false}, {0, false}, {-3, false}, {std::nullopt, false}};
    for (const auto& c : cases) {
        page.setMyRankView(c.rank);
        const std::string what = c.rank ? std::to_string(*c.rank) : "absent";
        EXPECT_EQ(bed.isShown(path(kList, "lba_paiming")), c.shown) << what;
        EXPECT_EQ(bed.isShown(path(kList, "img_wenzi_paiming")), c.shown) << what;
        EXPECT_EQ(bed.isShown(path(kList, "img_wenzi_weirubang")), !c.shown) << what;
    }
    // The own entry comes first but carries rank 100, so the result must be the entry's rank and
    // not its position in the list. Without an own entry there is no rank.
    RankList list{test::rankEntry(100, kOwnId), test::rankEntry(1, 5)};
    EXPECT_EQ(page.getMyRank(list), 100);
    EXPECT_EQ(page.getMyRank({test::rankEntry(1, 5)}), std::nullopt);
}

TEST(RankListInnerHeight, FollowsTheRowHeightAndNeverFallsBelowTheList) {
    // Ten rows of 80 take 800 and the area is 830; ten rows of 65 take 650 and it is 680, so the
    // spacing adds 30 in both. Three rows of 80 need far less than 750, so the area keeps the
    // list's height, as it does with no rows.
    const struct {
        std::size_t count;
        double rowHeight;
        double listHeight;
        double inner;
    } cases[] = {{0, 80, 750, 750}, {3, 80, 750, 750}, {10, 80, 750, 830}, {10, 65, 600, 680}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(rankListInnerHeight(c.count, c.rowHeight, c.listHeight), c.inner) << c.count;
    }
}

TEST_F(RankBoardTest, LongListsHangFromTheTopAndTheLastRowStaysInside) {
    ASSERT_NO_FATAL_FAILURE(openBoard());
    // Held lists are drawn at once when their tab is chosen.
    const struct {
        const char* tab;
        int entries;
        std::size_t rows;
    } cases[] = {{"btn_tujian", 3, 3}, {"btn_meili", 14, 11}};
    rankInfo pushed;
    for (const auto& c : cases) {
        for (int k = 1; k <= c.entries; ++k) {
            // Entries go in with the worst place first: for 14 entries, k = 1 gets place 14 and k
            // = 14 gets place 1. The drawn order therefore proves that the list was sorted. The
            // ids start at 30001, clear of the own id.
            RankEntryMsg entry = test::rankEntry(c.entries + 1 - k, 30000 + k);
            *(c.entries == 3 ? pushed.add_collectionrank() : pushed.add_charmrank()) = entry;
        }
    }
    // One push carries both lists, so the tabs below find their boards held.
    onRankInfo(pushed);
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(tapTab(c.tab));
        ui::ScrollView* view = list();
        const auto& rows = view->innerContainer().children();
        ASSERT_EQ(rows.size(), c.rows) << "as many as the view shows";
        const double inner = view->innerContainerSize().height;
        const double height = rows[0]->contentSize().height;
        // A row's position is its lower edge, so adding the height gives its top, which must lie
        // one gap below the top of the inner area.
        EXPECT_DOUBLE_EQ(rows[0]->position().y + height, inner - kRankRowGap) << c.entries;
        EXPECT_EQ(labelString(*getwidget(rows[0].get(), {"lba_paiming"})), "1") << "sorted by place";
        view->scrollToBottom(0.1, false);
        bed.advance(0.2);
        // Rows are reused while scrolling, so the last entry is looked up by the place it shows
        // and not by its index among the children.
        const auto last = std::ranges::find_if(rows, [&](const engine::NodePtr& row) {
            return labelString(*getwidget(row.get(), {"lba_paiming"})) == std::to_string(c.entries);
        });
        ASSERT_NE(last, rows.end()) << c.entries << " rows: the last entry shows at the bottom";
        // A negative y would put the lower edge of the row outside the scrollable area.
        EXPECT_GE((*last)->position().y, 0) << c.entries << " rows: the last one is inside the area";
    }
    // The single request is the one for the first board; neither tab added another.
    EXPECT_EQ(sent("rankRequest"), 1);
}

// A board of any length builds the rows its view shows, which follow the scrolling.
TEST_F(RankBoardTest, AHugeBoardBuildsOnlyTheRowsItsViewShows) {
    ASSERT_NO_FATAL_FAILURE(openBoard());
    constexpr int kEntries = 100000;
    rankInfo pushed;
    for (int k = 1; k <= kEntries; ++k) {
        *pushed.add_charmrank() = test::rankEntry(k, 40000 + k);
    }
    onRankInfo(pushed);
    // Taken before the tab is chosen. The pool may grow to the size of the window but no further,
    // however many entries the board has.
    const std::size_t poolBefore = g_rankList.size();
    ASSERT_NO_FATAL_FAILURE(tapTab("btn_meili"));
    ASSERT_TRUE(settle([this] { return board()->rankPage().showType() == VAR_RankType_Charm; }));
    ui::ScrollView* view = list();
    const std::size_t window = view->innerContainer().children().size();
    EXPECT_EQ(window, 11u);
    EXPECT_EQ(g_rankList.size(), std::max(poolBefore, window)) << "no row made for an entry out of view";
    // The inner area still spans all entries, so the scroll range is that of the full board
    // although few rows exist.
    EXPECT_DOUBLE_EQ(view->innerContainerSize().height, rankListInnerHeight(kEntries, 80, 750));

    // Collects the places on screen in ascending order. Sorting is needed because reused rows need
    // not stand in place order among the children.
    const auto shownPlaces = [view] {
        std::vector<int> places;
        for (const engine::NodePtr& row : view->innerContainer().children()) {
            places.push_back(std::stoi(labelString(*getwidget(row.get(), {"lba_paiming"})).value_or("0")));
        }
        std::ranges::sort(places);
        return places;
    };
    view->scrollToPercentVertical(50, 0.1, false);
    bed.advance(0.2);
    const std::vector<int> middle = shownPlaces();
    ASSERT_EQ(middle.size(), window);
    // Eleven consecutive places differ by 10 from first to last, for instance 49995 and 50005.
    EXPECT_EQ(middle.back() - middle.front(), static_cast<int>(window) - 1) << "consecutive places";
    // Half way down 100000 entries is place 50000. One window of tolerance allows for rows partly
    // in view.
    EXPECT_NEAR(middle.front(), kEntries / 2, static_cast<double>(window));
    view->scrollToBottom(0.1, false);
    bed.advance(0.2);
    EXPECT_EQ(shownPlaces().back(), kEntries);
    // Scrolling to the end moves the same number of rows along instead of adding more.
    EXPECT_EQ(view->innerContainer().children().size(), window);
}

} // namespace
