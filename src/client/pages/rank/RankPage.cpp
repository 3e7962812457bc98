/*
 * Keeps one list and one arrival flag per board and draws the chosen list into a scroll view with
 * rows from the shared pool. setRankData stores what a push brings without drawing; initView then
 * sorts the stored list, sets the player's place and the column header, and lays the rows. The
 * fill callback given to layRankRows goes on reading the stored list as the view scrolls, so the
 * list has to outlast it, and onCleanup empties the view first.
 */
#include "client/pages/rank/RankPage.h"

#include "client/pages/rank/RankRows.h"
#include "client/user/ClientUser.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "common/logic/define/Tags.h"
#include "platform/ui/ScrollView.h"

namespace {

constexpr const char* kPanel = "pnl_paihangbang";

void fillRow(ui::Widget& row, const RankEntryMsg& entry, const RankBoard* shown, int board) {
    fillRankRowEntry(row, entry);
    // A pool row may come from another board's list, so each board's value label is set, not just
    // the one to show. Boards are compared by address: shown has to point into kRankBoards itself,
    // as an equal copy would match none. For the arena, the labels of the other three are hidden.
    for (const RankBoard& each : kRankBoards) {
        if (!each.valueLabel.empty()) {
            setWidgetVisible(&row, {std::string(each.valueLabel)}, &each == shown);
        }
    }
    if (shown != nullptr && !shown->valueLabel.empty()) {
        if (const std::optional<std::int64_t> value = rankValue(entry, board)) {
            setNumberValue(&row, {std::string(shown->valueLabel)}, static_cast<double>(*value));
        }
    }
}

} // namespace

clsRankPage::clsRankPage() : clsBasePage(kLayout, false) {
    setTag(kTagRankPage);
    ui_->setVisible(false);
    engine::Node* root = ui_.get();
    const auto in = [root](const char* name) {
        return getwidget(root, {kPanel, name});
    };
    ShowContent.resize(4);
    ShowContent[2] = ContentEntry{in("img_biaoti"), in("img_wenzi_weirubang"), in("img_wenzi_paiming"),
                                  in("pnl_biaoti"), in("lba_paiming"),         in("img_biankuang")};
    ShowContent[3] = ContentEntry{in("img_ditu1"), in("slv_list")};
}

RankList* clsRankPage::listOf(int board) {
    switch (board) {
    case VAR_RankType_Checkpoint:
        return &checkPointData;
    case VAR_RankType_Charm:
        return &charmData;
    case VAR_RankType_Collection:
        return &collectionData;
    case VAR_RankType_PVPBattle:
        return &pvpData;
    default:
        return nullptr;
    }
}

bool clsRankPage::isDown(int board) const {
    switch (board) {
    case VAR_RankType_Checkpoint:
        return isDownCheckpointData;
    case VAR_RankType_Charm:
        return isDownCharmData;
    case VAR_RankType_Collection:
        return isDownCollectionData;
    case VAR_RankType_PVPBattle:
        return isDownPvpData;
    default:
        return false;
    }
}

void clsRankPage::setRankData(const rankInfo& data) {
    const auto keep = [](const google::protobuf::RepeatedPtrField<RankEntryMsg>& sent, RankList& list,
                         bool& down) {
        // An empty list leaves the flag as it was: a board that has had no entries yet stays not
        // down, and choosing its tab again sends a new request.
        if (!sent.empty()) {
            list.assign(sent.begin(), sent.end());
            down = true;
        }
    };
    keep(data.checkpointrank(), checkPointData, isDownCheckpointData);
    keep(data.collectionrank(), collectionData, isDownCollectionData);
    keep(data.charmrank(), charmData, isDownCharmData);
    keep(data.pvprank(), pvpData, isDownPvpData);
}

void clsRankPage::initView(int board) {
    RankList* list = listOf(board);
    if (board == showType_ || list == nullptr) {
        return;
    }
    ui_->setVisible(true);
    showType_ = board;
    // A push is stored in the order it was sent, and drawRows shows list[k] in place k, so the
    // sort has to come before the drawing.
    sortByRank(*list);
    setMyRankView(getMyRank(*list));
    setValueType(board);
    drawRows(*list, board);
    showWithType(PageShowType::Move);
}

std::optional<int> clsRankPage::getMyRank(const RankList& list) const {
    if (!g_User.playerid) {
        return std::nullopt;
    }
    return rankOf(list, *g_User.playerid);
}

void clsRankPage::setMyRankView(std::optional<int> rank) {
    // isShownPlace has to answer false for a missing place, since a true answer leads to *rank
    // below.
    const bool shown = isShownPlace(rank);
    setWidgetVisible(ui_.get(), {kPanel, "img_wenzi_weirubang"}, !shown);
    setWidgetVisible(ui_.get(), {kPanel, "img_wenzi_paiming"}, shown);
    setWidgetVisible(ui_.get(), {kPanel, "lba_paiming"}, shown);
    if (shown) {
        setNumberValue(ui_.get(), {kPanel, "lba_paiming"}, *rank);
    }
}

void clsRankPage::setValueType(int board) {
    const RankBoard* shown = rankBoard(board);
    for (const RankBoard& each : kRankBoards) {
        if (!each.header.empty()) {
            setWidgetVisible(ui_.get(), {kPanel, "pnl_biaoti", std::string(each.header)}, &each == shown);
        }
    }
}

void clsRankPage::drawRows(const RankList& list, int board) {
    auto* view = getwidget<ui::ScrollView>(ui_.get(), {kPanel, "slv_list"});
    if (view == nullptr) {
        return;
    }
    const RankBoard* shown = rankBoard(board);
    // The list is the page's own; a push may replace it while the rows still show it.
    layRankRows(*view, list.size(), [&list, shown, board](ui::Widget& row, std::size_t k) {
        // The number of entries was fixed when the rows were laid. If a push has since stored a
        // shorter list, say 30 entries in place of 50, entries from index 30 on are not filled,
        // and their rows keep what they showed instead of reading past the end.
        if (k < list.size()) {
            fillRow(row, list[k], shown, board);
        }
    });
}

void clsRankPage::onCleanup() {
    if (auto* view = getwidget<ui::ScrollView>(ui_.get(), {kPanel, "slv_list"})) {
        emptyRankList(*view);
    }
    clsBasePage::onCleanup();
}
