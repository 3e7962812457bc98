/*
 * Shows long ranking lists with a small window of pooled row widgets. layRankRows sizes the inner
 * area for all entries, puts just enough rows into it and leaves a scroll listener behind; at each
 * scroll placeRows works out the first entry in view and moves and refills the rows whose entry
 * changed. The window's state is shared with that listener, while the widgets belong to
 * g_rankList, so a list has to give its rows back through emptyRankList rather than destroy them.
 */
#include "client/pages/rank/RankRows.h"

#include "client/SendMsg.h"
#include "client/user/ClientUser.h"
#include "client/utils/Layout.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "platform/ui/Panel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include <other.pb.h>

std::vector<ui::WidgetPtr> g_rankList;

namespace {

// Equals no real entry, so the first placeRows fills each row of the window.
constexpr std::size_t kNoEntry = std::numeric_limits<std::size_t>::max();

// The entries of one laid list and the entry each of its rows shows.
struct RankWindow {
    std::size_t count = 0;
    RankRowFill fill;
    double step = 0;
    std::vector<std::size_t> shown;
};

// The first entry whose row reaches into the view, so that the window's rows cover the view.
std::size_t firstInView(const ui::ScrollView& list, const RankWindow& window) {
    // Zero at the top and growing downwards. With an inner height of 5000, a view of 400 and the
    // inner area at y -4350, it is 250; at a step of 100 the first entry in view is 2.
    const double fromTop =
        list.innerContainerSize().height - list.contentSize().height + list.innerContainer().position().y;
    // Cannot wrap below zero, as rankWindowRows gives no more rows than entries. It is also the
    // upper bound at the end: with 50 entries and 5 rows, the window starts at 45 at the latest.
    const std::size_t last = window.count - window.shown.size();
    if (window.step <= 0 || !(fromTop > 0)) {
        return 0;
    }
    const double entry = std::floor(fromTop / window.step);
    return entry >= static_cast<double>(last) ? last : static_cast<std::size_t>(entry);
}

// Entry k goes to row k modulo the window's rows; a row whose entry changed moves and is filled.
void placeRows(ui::ScrollView& list, RankWindow& window) {
    if (window.shown.empty()) {
        return;
    }
    const double inner = list.innerContainerSize().height;
    const double width = list.contentSize().width;
    const std::size_t first = firstInView(list, window);
    for (std::size_t entry = first; entry < first + window.shown.size(); ++entry) {
        // The modulo lets an entry that stays in view keep its row. With 5 rows and the first
        // entry going from 0 to 2, entries 2 to 4 stay put, while rows 0 and 1 are refilled for
        // entries 5 and 6.
        const std::size_t slot = entry % window.shown.size();
        if (window.shown[slot] == entry) {
            continue;
        }
        window.shown[slot] = entry;
        ui::Widget& row = rankRow(slot);
        const engine::Size size = row.contentSize();
        row.setAnchorPoint({0, 0});
        // Heights count from the bottom and the anchor is the row's lower left corner. In an inner
        // area of 5000 with a step of 100, entry 0 sits at 4900; a row 97 high then leaves the gap
        // of 3 above it.
        row.setPosition((width - size.width) / 2, inner - static_cast<double>(entry + 1) * window.step);
        window.fill(row, entry);
    }
}

} // namespace

void bindRankRowPlayer(ui::Widget& row, std::optional<std::int64_t> playerID,
                       std::optional<std::int64_t> own) {
    const bool isOwn = playerID && own && *playerID == *own;
    setWidgetColor(&row, {"lbt_name"}, isOwn ? kOwnRankNameColor : kRankNameColor);
    setWidgetVisible(&row, {"img_biankuang"}, isOwn);
    const std::optional<std::int64_t> other = isOwn ? std::nullopt : playerID;
    // Bound even when there is nobody to ask for, because a reused row may still carry the tap of
    // the player it showed before.
    addTouchEndEvent(row, [other](ui::Widget&) {
        if (!other) {
            return;
        }
        queryPlayerRequest request;
        request.set_playerid(*other);
        sendMsg("queryPlayerRequest", request, "queryPlayerResponse");
    });
}

void fillRankRowEntry(ui::Widget& row, const RankEntryMsg& entry) {
    setNumberValue(&row, {"lba_paiming"}, entry.rank());
    setNumberValue(&row, {"lba_lev"}, entry.level());
    setLabelText(&row, {"lbt_name"}, entry.playername(), false);
    bindRankRowPlayer(row,
                      entry.has_playerid() ? std::optional<std::int64_t>(entry.playerid()) : std::nullopt,
                      g_User.playerid);
}

ui::Widget& rankRow(std::size_t k) {
    while (g_rankList.size() <= k) {
        ui::WidgetPtr row = createwidget(kRankRowLayout);
        g_rankList.push_back(row ? row : ui::Panel::create());
    }
    // The reference is to the widget, not to the vector's element, so it stays good when the pool
    // grows.
    return *g_rankList[k];
}

double rankListInnerHeight(std::size_t count, double rowHeight, double listHeight) {
    return std::max(static_cast<double>(count) * (rowHeight + kRankRowGap), listHeight);
}

std::size_t rankWindowRows(std::size_t count, double rowHeight, double listHeight) {
    // Rows of 97 with the gap of 3 in a view of 400 give 4 + 1 = 5; the extra row covers the view
    // when it cuts through a row at both ends. The gap also keeps the divisor above zero for a row
    // without height.
    const double fit = std::ceil(listHeight / (rowHeight + kRankRowGap)) + 1;
    return fit >= static_cast<double>(count) ? count : static_cast<std::size_t>(fit);
}

void emptyRankList(ui::ScrollView& list) {
    list.addScrollListener({});
    // Detached, not removed: the pool's rows keep their bindings for the next list.
    const std::vector<engine::NodePtr> rows = list.innerContainer().children();
    // Walks a copy of the children, since detaching changes the container's own list.
    for (const engine::NodePtr& row : rows) {
        row->detachFromParent();
    }
}

void layRankRows(ui::ScrollView& list, std::size_t count, RankRowFill fill) {
    emptyRankList(list);
    const double rowHeight = count == 0 ? 0 : rankRow(0).contentSize().height;
    const engine::Size view = list.contentSize();
    // Row positions are measured from the inner height, so it has to be set before placeRows; the
    // height of row 0 stands for all rows.
    list.setInnerContainerSize({view.width, rankListInnerHeight(count, rowHeight, view.height)});
    list.jumpToTop();
    auto window = std::make_shared<RankWindow>();
    window->count = count;
    window->fill = std::move(fill);
    window->step = rowHeight + kRankRowGap;
    window->shown.assign(rankWindowRows(count, rowHeight, view.height), kNoEntry);
    for (std::size_t slot = 0; slot < window->shown.size(); ++slot) {
        ui::Widget& row = rankRow(slot);
        // The row may still sit in another list that was not emptied, and it can have one parent
        // at a time.
        if (row.parent() != nullptr) {
            row.detachFromParent();
        }
        list.innerContainer().addChild(row.shared_from_this());
    }
    placeRows(list, *window);
    list.addScrollListener([window](ui::ScrollView& scrolled, ui::ScrollEvent event) {
        if (event == ui::ScrollEvent::Scrolling) {
            placeRows(scrolled, *window);
        }
    });
}
