/*
 * Makes two passes over the rows, because positions count up from the bottom edge: the first sums
 * the heights to size the inner area, the second places the rows downwards and starts their
 * slides.
 */
#include "client/pages/campaign/pvpReport/PopupRows.h"

#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionTweens.h"

#include <algorithm>

void stackPopupRows(ui::ScrollView& list, const std::vector<ui::WidgetPtr>& rows) {
    list.innerContainer().removeAllChildren();
    const engine::Size view = list.contentSize();
    double total = 0;
    for (const ui::WidgetPtr& row : rows) {
        total += row->contentSize().height + kPopupRowGap;
    }
    // Two rows 100 high give a total of 206, so the inner area is 211 high unless the view is
    // taller.
    const double inner = std::max(view.height, total + kPopupRowTop);
    list.setInnerContainerSize({view.width, inner});
    double top = inner - kPopupRowTop;
    double delay = 0;
    for (const ui::WidgetPtr& row : rows) {
        const double x = (view.width - row->contentSize().width) / 2;
        row->setAnchorPoint({0, 1});
        row->setPosition(x + row->contentSize().width, top);
        list.innerContainer().addChild(row);
        row->runAction(engine::sequence(
            engine::delayTime(delay), engine::easeBackOut(engine::moveTo(kPopupRowSlideSeconds, {x, top}))));
        top -= row->contentSize().height + kPopupRowGap;
        delay += kPopupRowStagger;
    }
    list.jumpToTop();
}
