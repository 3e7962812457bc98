#include "client/pages/rank/RankRows.h"

#include "client/utils/Layout.h"
#include "platform/ui/Panel.h"

#include <algorithm>

std::vector<ui::WidgetPtr> g_rankList;

ui::Widget& rankRow(std::size_t k) {
    while (g_rankList.size() <= k) {
        ui::WidgetPtr row = createwidget(kRankRowLayout);
        g_rankList.push_back(row ? row : ui::Panel::create());
    }
    return *g_rankList[k];
}

double rankListInnerHeight(std::size_t count, double rowHeight, double listHeight) {
    return std::max(static_cast<double>(count) * (rowHeight + kRankRowGap), listHeight);
}

void emptyRankList(ui::ScrollView& list) {
    // Detached, not removed: the pool's rows keep their bindings for the next list.
    const std::vector<engine::NodePtr> rows = list.innerContainer().children();
    for (const engine::NodePtr& row : rows) {
        row->detachFromParent();
    }
}

void layRankRows(ui::ScrollView& list, std::size_t count) {
    emptyRankList(list);
    const double rowHeight = count == 0 ? 0 : rankRow(0).contentSize().height;
    const engine::Size view = list.contentSize();
    list.setInnerContainerSize({view.width, rankListInnerHeight(count, rowHeight, view.height)});
    list.jumpToTop();
    double top = list.innerContainerSize().height;
    for (std::size_t k = 0; k < count; ++k) {
        ui::Widget& row = rankRow(k);
        const engine::Size size = row.contentSize();
        top -= kRankRowGap + size.height;
        row.setAnchorPoint({0, 0});
        row.setPosition((view.width - size.width) / 2, top);
        if (row.parent() != nullptr) {
            row.detachFromParent();
        }
        list.innerContainer().addChild(row.shared_from_this());
    }
}
