/*
 * Picks a shop's goods, fills a row widget for one of them and stacks finished rows in a scroll
 * view. The goods rows are pointers into g_goodsConfig, while the limits come from g_User and the
 * sell counts. Stacking replaces whatever the list held, sizes the inner container and places rows
 * from its top edge down.
 */
#include "client/pages/store/StoreRows.h"

#include "CH/ch_price/GoodsRules.h"
#include "client/pages/store/StoreGoods.h"
#include "client/user/ClientUser.h"
#include "client/utils/AtlasSigns.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "common/logic/config/GameData.h"
#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionEase.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionTweens.h"

#include <algorithm>

// The result points into g_goodsConfig and holds no copies, so it must not outlive the table's
// rows. A shop without goods gives an empty vector.
std::vector<const GoodsRow*> goodsOfShop(int shopType) {
    std::vector<const GoodsRow*> rows;
    for (const GoodsRow& goods : g_goodsConfig) {
        if (goods.shopType == shopType) {
            rows.push_back(&goods);
        }
    }
    std::ranges::sort(rows, {}, &GoodsRow::id);
    return rows;
}

std::optional<int> storeGoodsLeft(const GoodsRow& goods) {
    // A VIP level that is not set counts as level 0.
    return ch_goodsLeft(goods, g_User.vip.value_or(0), getGoodsSellCount(goods.id));
}

void fillStoreRow(ui::Widget& row, const GoodsRow& goods) {
    // The limit badge img_huawen is hidden here and shown again below only for goods with a limit,
    // so a reused row cannot keep an old badge. With 0 purchases left the badge still shows, since
    // the test is for a limit and not for the number.
    for (const char* hidden : {"img_shengwang", "img_huawen", "btn_duihuan"}) {
        setWidgetVisible(&row, {hidden}, false);
    }
    setLabelText(&row, {"img_ditu", "lbf_name"}, goodsName(goods), false);
    setLabelText(&row, {"lbt_describe"}, goods.goodsDescribe);
    setNumberValue(&row, {"lba_num"}, atlasSign(AtlasSign::Times) + std::to_string(goodsCount(goods)));
    setGoodsIcon(getwidget(&row, {"pnl_icon"}), goods);
    if (const std::optional<int> left = storeGoodsLeft(goods)) {
        setWidgetVisible(&row, {"img_huawen"}, true);
        setNumberValue(&row, {"img_huawen", "lba_cishu"}, *left);
    }
    setWidgetVisible(&row, {"pnl_sellOut"}, false);
}

void stackStoreRows(ui::ScrollView& list, const std::vector<ui::WidgetPtr>& rows, bool animate, bool kept) {
    if (kept) {
        // The children are copied first because detaching changes the container's own list.
        // Stopping the actions ends a slide still under way, which would otherwise move the row
        // after its next placing.
        const std::vector<engine::NodePtr> old = list.innerContainer().children();
        for (const engine::NodePtr& each : old) {
            each->stopAllActions();
            each->detachFromParent();
        }
    } else {
        list.innerContainer().removeAllChildren();
    }
    const engine::Size view = list.contentSize();
    const double height = rows.empty() ? 0 : rows.front()->contentSize().height;
    // The first row's height stands for all, so rows must be equally high. Three rows of 100 need
    // 3 * 115 = 345; in a view of 400 the inner height stays 400 and the row tops lie at 385, 270
    // and 155.
    const double inner = std::max(static_cast<double>(rows.size()) * (height + kStoreRowGap), view.height);
    list.setInnerContainerSize({view.width, inner});
    for (std::size_t r = 0; r < rows.size(); ++r) {
        ui::Widget& row = *rows[r];
        const double top =
            inner - (static_cast<double>(r) * height + static_cast<double>(r + 1) * kStoreRowGap);
        const double x = (view.width - row.contentSize().width) / 2;
        // With this anchor the position is the row's top left corner, which is what x and top
        // describe.
        row.setAnchorPoint({0, 1});
        row.setPosition(x, top);
        list.innerContainer().addChild(row.shared_from_this());
        if (animate) {
            const double width = row.contentSize().width;
            // The row starts one row width to the right and moves back to x. The third row (r = 2)
            // waits 0.2 s before it starts.
            row.setPosition(x + width, top);
            row.runAction(
                engine::sequence(engine::delayTime(kStoreRowStagger * static_cast<double>(r)),
                                 engine::easeBackOut(engine::moveTo(kStoreRowSlideSeconds, {x, top}))));
        }
    }
    list.jumpToTop();
}
