/*
 * Shows the mall's goods and gift packs and starts their purchases. The constructor fetches both
 * row lists, and the first entry into a scene schedules showGoods(); each sub-tab builds its list
 * through update() when first chosen and afterwards just switches visibility, until updateMall()
 * or updateGift() rebuilds it. Goods rows come from g_mallList, which outlives the page, while
 * gift rows are made anew at each build. A buy tap finds the mall page open at that moment and
 * calls its buy(), which works out the price again before asking for confirmation.
 */
#include "client/pages/store/MallStorePage.h"

#include "CH/ch_price/GoodsRules.h"
#include "client/pages/store/StoreActionPage.h"
#include "client/pages/store/StoreGoods.h"
#include "client/pages/store/StoreRows.h"
#include "client/user/ClientUser.h"
#include "client/utils/Layout.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/game/RemindImg.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Tags.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Panel.h"

std::vector<MallRow> g_mallList;

namespace {

constexpr const char* kMallSpending = "商城购买";
constexpr double kGiftDotX = 1.15;
constexpr double kGiftDotY = 1.25;

// The mall tab of the running shop screen, nullptr when none is open.
clsMallStorePage* runningMall() {
    clsStoreActionPage* screen = clsStoreActionPage::running();
    return screen != nullptr ? screen->mallStore() : nullptr;
}

// The goods list's row of that number, made (and its buy button bound) the first time.
MallRow& mallRow(std::size_t row) {
    // Fills the list up to the wanted number: with 2 rows kept, asking for row 4 makes rows 2, 3
    // and 4. The returned reference holds until the list grows again.
    while (g_mallList.size() <= row) {
        ui::WidgetPtr made = createwidget(kStoreRowLayout);
        if (!made) {
            // An empty panel stands in for a layout that did not load, so row numbers and list
            // positions stay equal.
            made = ui::Panel::create();
        }
        if (auto* button = getwidget<ui::Button>(made.get(), {"btn_goumai"})) {
            // The size is read before the row is added, so it is the index the row is about to
            // get: with 3 rows kept, the new button remembers 3. The goods id is read at the tap,
            // since a later fill may put other goods in the row.
            addButtonEvent(*button, [number = g_mallList.size()](ui::Widget&) {
                const GoodsRow* goods = g_goodsConfig.find(g_mallList[number].goodsId);
                if (clsMallStorePage* mall = runningMall(); mall != nullptr && goods != nullptr) {
                    mall->buy(*goods);
                }
            });
        }
        g_mallList.push_back({made, 0});
    }
    return g_mallList[row];
}

} // namespace

clsMallStorePage::clsMallStorePage() : clsBasePage(kLayout) {
    setTag(kTagMallStorePage);
    updateCurrency();
    itemsDataMall_ = goodsOfShop(VAR_SHOP_SHANGCHENG);
    itemsDataGift_ = goodsOfShop(VAR_SHOP_LIBAO);
    engine::Node* panel = getwidget(ui_.get(), {kPanel});
    if (auto* goods = getwidget<ui::Button>(panel, {"btn_daoju"})) {
        addButtonEvent(*goods, [this](ui::Widget&) { showGoods(); });
    }
    if (auto* gifts = getwidget<ui::Button>(panel, {"btn_libao"})) {
        addButtonEvent(*gifts, [this](ui::Widget&) { showGifts(); });
    }
    remindBuyGift();
    ShowContent = {ContentEntry(), ContentEntry(getwidget(panel, {"img_ditu"})),
                   ContentEntry(getwidget(ui_.get(), {"img_biaoti"})), ContentEntry()};
}

void clsMallStorePage::onEnter() {
    clsBasePage::onEnter();
    // The flag is never reset, so a page that enters a scene again keeps the sub-tab it had.
    if (!firstSelectDue_) {
        firstSelectDue_ = true;
        scheduleOnce([this] { showGoods(); }, kFirstSelectSeconds);
    }
}

void clsMallStorePage::showGoods() {
    engine::Node* panel = getwidget(ui_.get(), {kPanel});
    setWidgetVisible(panel, {"img_daoju"}, true);
    setWidgetVisible(panel, {"btn_libao"}, true);
    setWidgetVisible(panel, {"btn_daoju"}, false);
    setWidgetVisible(panel, {"img_libao"}, false);
    // Set before update(), which picks its scroll view and its complete flag from this value.
    currentShowType_ = kShowGoods;
    setWidgetVisible(panel, {"slv_shangcheng"}, true);
    setWidgetVisible(panel, {"slv_libao"}, false);
    // A finished list is kept as it is, so returning to the sub-tab neither rebuilds nor animates
    // it.
    if (!isCompleteStore_) {
        update(itemsDataMall_);
    }
}

void clsMallStorePage::showGifts() {
    engine::Node* panel = getwidget(ui_.get(), {kPanel});
    setWidgetVisible(panel, {"img_libao"}, true);
    setWidgetVisible(panel, {"btn_daoju"}, true);
    setWidgetVisible(panel, {"btn_libao"}, false);
    setWidgetVisible(panel, {"img_daoju"}, false);
    currentShowType_ = kShowGifts;
    setWidgetVisible(panel, {"slv_libao"}, true);
    setWidgetVisible(panel, {"slv_shangcheng"}, false);
    if (!isCompleteGift_) {
        update(itemsDataGift_);
    }
}

void clsMallStorePage::update(const std::vector<const GoodsRow*>& rows, bool animate) {
    // Leaves before the complete flag is set, so an empty list is tried again at the next choice
    // of the sub-tab.
    if (rows.empty()) {
        return;
    }
    const bool gifts = currentShowType_ == kShowGifts;
    auto* list = getwidget<ui::ScrollView>(ui_.get(), {kPanel, gifts ? "slv_libao" : "slv_shangcheng"});
    if (list == nullptr) {
        return;
    }
    (gifts ? isCompleteGift_ : isCompleteStore_) = true;
    std::vector<ui::WidgetPtr> widgets;
    if (gifts) {
        // Gift rows are not reused: the old ones are dropped here, and giftRows_ ends up holding
        // what this build made.
        giftRows_.clear();
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const GoodsRow& goods = *rows[r];
        ui::WidgetPtr widget;
        if (gifts) {
            widget = createwidget(kStoreRowLayout);
            if (!widget) {
                continue;
            }
            if (auto* button = getwidget<ui::Button>(widget.get(), {"btn_goumai"}); button != nullptr) {
                // Keeps the goods id and looks the row up at the tap; goods no longer in the
                // config, or no open mall, make the tap do nothing.
                addButtonEvent(*button, [id = goods.id](ui::Widget&) {
                    const GoodsRow* row = g_goodsConfig.find(id);
                    if (clsMallStorePage* mall = runningMall(); mall != nullptr && row != nullptr) {
                        mall->buy(*row);
                    }
                });
            }
            giftRows_.push_back(widget);
        } else {
            // The kept widget already has its button bound, so showing other goods in it takes no
            // more than a new id and a refill.
            MallRow& kept = mallRow(r);
            kept.goodsId = goods.id;
            widget = kept.widget;
        }
        fillRow(*widget, goods, gifts);
        widgets.push_back(widget);
    }
    stackStoreRows(*list, widgets, animate, !gifts);
}

void clsMallStorePage::fillRow(ui::Widget& row, const GoodsRow& goods, bool gift) {
    fillStoreRow(row, goods);
    auto* button = getwidget<ui::Button>(&row, {"btn_goumai"});
    if (button != nullptr) {
        button->setVisible(true);
        // A refilled row may still carry the dot of its last fill; it is taken off here and added
        // again below if it still applies.
        button->removeChildByTag(kRemindImgTag);
    }
    const int vip = g_User.vip.value_or(0);
    const std::optional<int> left = storeGoodsLeft(goods);
    if (gift) {
        const auto& bought = g_User.giftBagBuyRecord;
        // A gift without a purchase count is sold out once its id is in the purchase record. For
        // one with a count, the purchases left decide below, and an unknown number counts as none.
        const bool soldOut = goods.unique <= 0 && std::ranges::find(bought, goods.id) != bought.end();
        setWidgetVisible(&row, {"pnl_sellOut"}, soldOut);
        const bool buyable = goods.unique <= 0 ? !soldOut : left.value_or(0) > 0;
        if (button != nullptr && buyable && vip >= goods.vipLimit) {
            const engine::Size size = button->contentSize();
            // Places the dot towards the upper right corner: on a button 115 wide and 125 high it
            // sits at (100, 100).
            addRemindImg(button, engine::Vec2{size.width / kGiftDotX, size.height / kGiftDotY});
        }
    }
    // Depends on how often stamina and vigour were bought, so the same goods can show another
    // price at the next fill.
    const std::optional<int> price =
        ch_mallPrice(goods, g_User.buyStaminaCount.value_or(0), g_User.buyVigourCount.value_or(0));
    // Needs a third price entry, and leaves out stamina and vigour, whose price is shown as a
    // plain one.
    const bool special =
        goods.price.size() >= 3 && price && goods.id != VAR_STAMINA_ID && goods.id != VAR_VIGOUR_ID;
    if (price) {
        // With price[1] at 100 and a current price of 80, special goods show 100 in lba_money1 and
        // 80 in lba_money2; other goods show the current price in lba_money1.
        const int regular = special ? static_cast<int>(goods.price[1]) : *price;
        setNumberValue(&row, {"lba_money1"}, regular);
        if (special) {
            setNumberValue(&row, {"lba_money2"}, *price);
        }
    }
    for (const char* offer : {"lba_money2", "img_money2", "img_tejia", "img_delete"}) {
        setWidgetVisible(&row, {offer}, special);
    }
    if (button != nullptr) {
        // Goods without a price cannot be bought, so this overrides the visibility set at the
        // start.
        button->setVisible(price.has_value());
    }
}

void clsMallStorePage::buy(const GoodsRow& goods) {
    // A unique of 0 means no limit and skips the check. For limited goods an unknown number left
    // counts as none.
    if (goods.unique != 0 && storeGoodsLeft(goods).value_or(0) == 0) {
        showTips(kTipNoPurchasesLeft);
        return;
    }
    // Worked out again rather than read from the row, because the purchase counts may have changed
    // since the row was filled.
    const std::optional<int> price =
        ch_mallPrice(goods, g_User.buyStaminaCount.value_or(0), g_User.buyVigourCount.value_or(0));
    if (!price) {
        return;
    }
    const int shop = currentShowType_ == kShowGifts ? VAR_SHOP_LIBAO : VAR_SHOP_SHANGCHENG;
    confirmPurchase({shop, &goods, *price, Enum_LootType::Gem, kMallSpending, kMallSpending});
}

void clsMallStorePage::updateGift() {
    // A hidden gift list is left alone, and so is the mark on its button.
    if (currentShowType_ != kShowGifts) {
        return;
    }
    remindBuyGift();
    update(itemsDataGift_, false);
}

void clsMallStorePage::updateMall() {
    // Does nothing before the first build either, which is left to showGoods() with its animation.
    if (currentShowType_ != kShowGoods || !isCompleteStore_) {
        return;
    }
    update(itemsDataMall_, false);
}

void clsMallStorePage::remindBuyGift() {
    auto* button = getwidget(ui_.get(), {kPanel, "btn_libao"});
    if (button == nullptr) {
        return;
    }
    if (!g_User.remindBuyGift()) {
        button->removeChildByTag(kNewMarkTag);
        return;
    }
    // Added just when it is missing, so repeated calls do not pile up marks.
    if (button->childByTag(kNewMarkTag) == nullptr) {
        auto mark = ui::ImageView::create(ui::TextureRef::file(kRemindImgPath));
        // Anchored at its own top right corner and placed at the button's, so the two corners
        // meet.
        mark->setAnchorPoint({1, 1});
        mark->setPosition(button->contentSize().width, button->contentSize().height);
        button->addChild(mark, kNewMarkZOrder, kNewMarkTag);
    }
}

void clsMallStorePage::updateCurrency() {
    setNumberValueOther(ui_.get(), {kPanel, "img_ditu", "lba_gem"},
                        static_cast<double>(g_User.gem.value_or(0)));
}

// The kept rows leave with the list detached, not cleaned up, so their bindings serve the
// next mall tab.
void clsMallStorePage::onCleanup() {
    for (const MallRow& row : g_mallList) {
        // Rows without a parent are in no list and need nothing. The others must leave before the
        // base cleanup below, which could otherwise reach them through the page.
        if (row.widget && row.widget->parent() != nullptr) {
            row.widget->stopAllActions();
            row.widget->detachFromParent();
        }
    }
    clsBasePage::onCleanup();
}
