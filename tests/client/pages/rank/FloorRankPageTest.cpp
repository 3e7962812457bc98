// The tower's ranking popup and the bosses' damage board against the loopback game server: the
// floor board is asked for and drawn by place with the shared pool's rows (the same rows the
// leaderboard used, their columns and taps set again), rows laid by their own height, and the
// damage board's own rows beside the pool.

#include "client/pages/rank/FloorRankPage.h"

#include "RankFixture.h"
#include "client/pages/PageManager.h"
#include "client/pages/rank/DamageBoard.h"
#include "client/pages/rank/RankManager.h"
#include "client/pages/rank/RankPage.h"
#include "client/pages/rank/RankPages.h"
#include "client/pages/rank/RankRows.h"
#include "client/scene/main/MainScene.h"
#include "client/utils/LabelText.h"
#include "client/utils/Lookup.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"
#include "platform/engine/TestTouch.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <gmock/gmock.h>

#include <other.pb.h>

namespace {

// Widget paths start at the popup's tag, so a lookup only succeeds while the page is open; the
// tests hand the prefix to path() together with a widget's name.
constexpr const char* kPopup = "kTagFloorRankPage/pnl_root/pnl_paiming/";
// Expected as the player's name in the tower's last row, and given to a different player in the
// damage board test to show that a shared name does not mark a row.
constexpr const char* kOwnName = "青云试剑";

// The const_cast lets callers pass const rows to getwidget, and nothing is changed through it. The
// label must exist in the row, since the result is dereferenced unchecked; a label that yields no
// string reads as empty.
std::string rowText(const engine::Node& row, const char* label) {
    return labelString(*getwidget(const_cast<engine::Node*>(&row), {label})).value_or("");
}
bool rowShows(const engine::Node& row, const char* widget) {
    return getwidget(const_cast<engine::Node*>(&row), {widget})->isVisible();
}

// Each accessor looks its widget up again on every call, so no pointer outlives a closed popup or
// a redrawn list. Tests log in first, then call openRanking(), and only then use list() or rows(),
// which need the popup to be there.
class FloorRankPageTest : public test::RankTest {
protected:
    // Gives null once no child of the running scene carries the tag, which is how a test sees that
    // the popup has closed.
    clsFloorRankPage* page() const {
        return dynamic_cast<clsFloorRankPage*>(
            engine::director().runningScene()->childByTag(kTagFloorRankPage));
    }
    ui::ScrollView* list() const { return dynamic_cast<ui::ScrollView*>(bed.find(path(kPopup, "slv_list"))); }
    // Child order need not be the order on screen, so the rows are sorted by descending y: heights
    // 100, 300, 200 come back as 300, 200, 100. Index k is then the row at place k + 1.
    std::vector<engine::Node*> rows() const {
        std::vector<engine::Node*> shown;
        for (const engine::NodePtr& row : list()->innerContainer().children()) {
            shown.push_back(row.get());
        }
        // Top first.
        std::ranges::sort(shown, std::greater{}, [](engine::Node* row) { return row->position().y; });
        return shown;
    }
    // Waits for the page and then for at least one row; the page check comes first because list()
    // is null before it. A failed assert only leaves this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void openRanking() {
        open(kTagFloorRankPage);
        ASSERT_TRUE(
            settle([this] { return page() != nullptr && !list()->innerContainer().children().empty(); }));
        bed.advance(0.5);
    }
    // Gives 0 when no request came or its body could not be read, so a comparison with a real id
    // fails instead of crashing.
    std::int64_t askedPlayer() {
        const std::optional<loopback::Received> request = server.expect("queryPlayerRequest");
        return request ? request->body<queryPlayerRequest>().value_or(queryPlayerRequest{}).playerid() : 0;
    }
};

TEST_F(FloorRankPageTest, AsksForTheFloorBoardAndDrawsItByPlaceWithTheOwnRowMarked) {
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    ASSERT_NO_FATAL_FAILURE(openRanking());
    const std::optional<loopback::Received> request = server.expect("rankRequest");
    ASSERT_TRUE(request);
    const rankRequest body = request->body<rankRequest>().value_or(rankRequest{});
    EXPECT_EQ(body.page(), 1);
    EXPECT_EQ(body.type(), VAR_RankType_FloorLevel);

    const std::vector<engine::Node*> shown = rows();
    ASSERT_EQ(shown.size(), 6u);
    // Listed from first place to last. The last two players both show 0, and the player's own row
    // comes after the other.
    const struct {
        const char* name;
        const char* floor;
    } expected[] = {{"紫霄真人", "30"}, {"碧落仙子", "24"}, {"玄天剑客", "18"},
                    {"云游散修", "5"},  {"清虚道姑", "0"},  {kOwnName, "0"}};
    for (std::size_t k = 0; k < shown.size(); ++k) {
        const engine::Node& row = *shown[k];
        EXPECT_EQ(rowText(row, "lba_paiming"), std::to_string(k + 1));
        EXPECT_EQ(rowText(row, "lbt_name"), expected[k].name);
        EXPECT_EQ(rowText(row, "lba_shouji"), expected[k].floor) << "a player without a floor shows 0";
        EXPECT_TRUE(rowShows(row, "lba_shouji"));
        EXPECT_FALSE(rowShows(row, "lba_guanqia"));
        EXPECT_FALSE(rowShows(row, "lba_meili"));
        // Going through string_view compares the characters; two const char pointers would compare
        // addresses.
        const bool own = std::string_view(expected[k].name) == kOwnName;
        EXPECT_EQ(rowShows(row, "img_biankuang"), own) << k;
        EXPECT_EQ(getwidget(shown[k], {"lbt_name"})->color(), own ? kOwnRankNameColor : kRankNameColor) << k;
    }
    // The footer repeats the own row's place, 6. It and the sign checked next exclude each other:
    // the pushed list without the player shows the reverse.
    EXPECT_EQ(bed.text(path(kPopup, "lba_paiming")), "6");
    EXPECT_FALSE(bed.isShown(path(kPopup, "img_wenzi_weirubang")));
    EXPECT_TRUE(bed.isShown(path(kPopup, "pnl_biaoti/img_wenzi_cengshu")));
    EXPECT_TRUE(bed.isShown(path(kPopup, "pnl_biaoti/img_wenzi_lev")));
    EXPECT_FALSE(bed.isShown(path(kPopup, "pnl_biaoti/img_wenzi_shanghai")));

    // A tap outside the rows (on the title, which takes no touch) closes it.
    pause();
    bed.tap(path(kPopup, "img_biaoti"));
    bed.advance(0.5);
    EXPECT_EQ(page(), nullptr);
}

TEST_F(FloorRankPageTest, APushedListIsSortedLaidByTheRowsHeightAndStartsAtTheTop) {
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    ASSERT_NO_FATAL_FAILURE(openRanking());
    constexpr int kEntries = 12;
    rankInfo pushed;
    // Since 5 and 12 share no factor, the places run 1, 6, 11, 4, 9, 2, 7, 12, 5, 10, 3, 8: each
    // once and out of order. The ids start at 30000.
    for (int k = 0; k < kEntries; ++k) {
        // Out of order, and without the player.
        *pushed.add_floorrank() = test::rankEntry((k * 5) % kEntries + 1, 30000 + k);
    }
    // Handed straight to the handler, so the list changes without a request or a wait for the
    // server.
    onRankInfo(pushed);
    ui::ScrollView* view = list();
    const std::vector<engine::Node*> shown = rows();
    ASSERT_FALSE(shown.empty());
    const double inner = view->innerContainerSize().height;
    const double height = shown[0]->contentSize().height;
    EXPECT_DOUBLE_EQ(inner, kEntries * (height + kRankRowGap)) << "the inner area takes the rows' own height";
    EXPECT_EQ(rowText(*shown[0], "lba_paiming"), "1");
    // A row's position is its lower edge, so adding the height gives its top edge, one gap below
    // the top of the inner area.
    EXPECT_DOUBLE_EQ(shown[0]->position().y + height, inner - kRankRowGap) << "the first row at the top";
    // Runs over the rows present rather than kEntries, as only a non-empty list has been
    // established here.
    for (std::size_t k = 1; k < shown.size(); ++k) {
        EXPECT_EQ(rowText(*shown[k], "lba_paiming"), std::to_string(k + 1)) << "ascending place";
    }
    EXPECT_TRUE(bed.isShown(path(kPopup, "img_wenzi_weirubang")));
    EXPECT_FALSE(bed.isShown(path(kPopup, "lba_paiming")));

    view->scrollToBottom(0.1, false);
    bed.advance(0.2);
    // Read again after the scroll, because the rows and their places may differ from those taken
    // at the top.
    const std::vector<engine::Node*> bottom = rows();
    ASSERT_EQ(rowText(*bottom.back(), "lba_paiming"), std::to_string(kEntries));
    EXPECT_GE(bottom.back()->position().y, 0) << "the last row stays inside the inner area";
}

TEST_F(FloorRankPageTest, AfterTheLeaderboardTheSameRowsShowFloorsAndAskForTheTowersPlayers) {
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    open(kTagRankPage);
    ASSERT_TRUE(settle([] {
        auto* board =
            dynamic_cast<clsRankManager*>(engine::director().runningScene()->childByTag(kTagRankPage));
        return board != nullptr && board->rankPage().showType() != kNoRankBoard;
    }));
    bed.advance(0.5);
    GetPageManager().destroyPage(kTagRankPage);
    bed.advance(0.5);
    // Keeps the pool's rows in pool order before the tower opens, so the checks below compare the
    // very same widgets by index.
    const std::vector<ui::WidgetPtr> pool(g_rankList.begin(), g_rankList.end());
    ASSERT_GE(pool.size(), 6u);

    ASSERT_NO_FATAL_FAILURE(openRanking());
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(pool[k]->parent(), &list()->innerContainer()) << "pool row " << k << " is reused";
        EXPECT_TRUE(rowShows(*pool[k], "lba_shouji"));
        EXPECT_FALSE(rowShows(*pool[k], "lba_guanqia"));
    }
    // The own row asks nothing, though on the leaderboard it was the same row: the first request
    // is the other player's.
    pause();
    // Checking that the tap reached the row matters: otherwise a missed tap would look the same as
    // a row that asks nothing.
    EXPECT_TRUE(engine::tapNode(*pool[5]).reached);
    bed.advance(0.3);
    // On the leaderboard the fourth row was 清虚道姑 (20004); on the tower it is 云游散修 (20005).
    pause();
    EXPECT_TRUE(engine::tapNode(*pool[3]).reached);
    bed.advance(0.3);
    EXPECT_EQ(askedPlayer(), 20005);
    // Exactly one request in all frames shows that the own row's tap sent none, before or after
    // the other.
    EXPECT_EQ(std::ranges::count(server.frames(), "queryPlayerRequest", &host::Frame::name), 1);
}

TEST_F(FloorRankPageTest, TheDamageBoardDrawsItsOwnRowsAndLeavesThePoolToTheTower) {
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    ASSERT_NO_FATAL_FAILURE(openRanking());
    // Remembered to compare with rows() at the end, once the damage board has been filled and
    // tapped.
    const std::vector<engine::Node*> towerRows = rows();

    // A boss page embeds the board; the hub stands in as its host here.
    clsDamageBoard board(*running<clsMainScene>());
    ASSERT_NE(board.root(), nullptr);
    EXPECT_FALSE(board.isOpen());
    std::vector<DamageBoardEntry> entries;
    for (int k = 1; k <= 10; ++k) {
        // Another player shares the player's name: the own row goes by id.
        entries.push_back({k, k == 2 ? kOwnName : "散修" + std::to_string(k), 1000 - k, 30000 + k});
    }
    // The list index is the place less one: place 2 gets the player's name but id 20002, place 7
    // gets the player's id under another name, and place 6 has no id at all.
    entries[1].playerID = 20002;
    entries[6].playerID = kOwnId;
    entries[5].playerID.reset();
    // Ten entries are passed with a total of 15, so the inner height can be told apart from the
    // number of rows drawn.
    board.setRows(entries, kOwnId, 15);
    board.setOwnPlace(7);
    board.open();
    bed.advance(0.5);
    EXPECT_TRUE(board.isOpen());
    const auto* backdrop = dynamic_cast<ui::Panel*>(board.root());
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->backgroundOpacity(), 88);

    auto* view = getwidget<ui::ScrollView>(board.root(), {"pnl_paiming", "slv_list"});
    const auto& drawn = view->innerContainer().children();
    ASSERT_EQ(drawn.size(), 10u);
    const double height = drawn[0]->contentSize().height;
    EXPECT_DOUBLE_EQ(view->innerContainerSize().height, 15 * height + 10)
        << "the height counts every listed entry";
    for (std::size_t k = 0; k < drawn.size(); ++k) {
        const engine::Node& row = *drawn[k];
        EXPECT_EQ(std::ranges::count(g_rankList, drawn[k].get(), &ui::WidgetPtr::get), 0) << "not a pool row";
        // Rows start 5 below the top and follow without gaps. With an inner height of 15 rows plus
        // 10, a fifteenth row would end at 5, leaving the same margin below.
        EXPECT_DOUBLE_EQ(row.position().y, view->innerContainerSize().height - 5 - height * double(k + 1));
        EXPECT_EQ(rowText(row, "lba_paiming"), std::to_string(k + 1));
        // Entry k + 1 was given 1000 - (k + 1), so the values fall from 999 to 990.
        EXPECT_EQ(rowText(row, "lba_shanghai"), std::to_string(999 - k));
        EXPECT_TRUE(rowShows(row, "lba_shanghai"));
        EXPECT_FALSE(rowShows(row, "lba_lev"));
        EXPECT_FALSE(rowShows(row, "lba_shouji"));
        EXPECT_EQ(rowShows(row, "img_biankuang"), k == 6) << k;
    }
    // The title columns are the reverse of the tower's, where the first of these is shown and the
    // second hidden.
    EXPECT_FALSE(getwidget(board.root(), {"pnl_paiming", "pnl_biaoti", "img_wenzi_cengshu"})->isVisible());
    EXPECT_TRUE(getwidget(board.root(), {"pnl_paiming", "pnl_biaoti", "img_wenzi_shanghai"})->isVisible());
    EXPECT_EQ(labelString(*getwidget(board.root(), {"pnl_paiming", "lba_paiming"})), "7");

    // Other players' rows ask for their card; the own row and a row without a player do not.
    for (const std::size_t k : {6u, 5u, 1u}) {
        // The row expected to ask is tapped last; had the own row or the one without an id sent a
        // request, that would be the first one read below.
        pause();
        EXPECT_TRUE(engine::tapNode(*drawn[k]).reached) << k;
        bed.advance(0.2);
    }
    EXPECT_EQ(askedPlayer(), 20002) << "the first request is the other player's";
    EXPECT_EQ(rows(), towerRows) << "the tower keeps its pool rows";

    // A tap beside the rows closes it, once the player's card is gone.
    ASSERT_TRUE(
        settle([] { return engine::director().runningScene()->childByTag(kTagPlayerInfoPage) != nullptr; }));
    GetPageManager().destroyPage(kTagPlayerInfoPage);
    pause();
    engine::tapNode(*getwidget(board.root(), {"pnl_paiming", "img_biaoti"}));
    // The backdrop clears at once on the tap, while isOpen() stays true until the closing has run,
    // so time must advance before the last check.
    EXPECT_EQ(backdrop->backgroundOpacity(), 0);
    EXPECT_TRUE(board.isOpen()) << "hidden once the panel has shrunk";
    bed.advance(0.3);
    EXPECT_FALSE(board.isOpen());
}

} // namespace
