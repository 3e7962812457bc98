#pragma once

// The mall tab of the shop screen: the goods list and the gift-pack list, both paid in gems.
// The goods list's row widgets are made once per process and kept in g_mallList, one per row
// number; each row's buy button is bound once, to the row number, and acts on the goods and
// price the row shows when it is tapped, in the mall tab open then.

#include "client/pages/BasePage.h"
#include "common/logic/config/Rows.h"
#include "platform/ui/Widget.h"

#include <vector>

// A kept row of the goods list and the goods it shows now (0 before its first fill).
struct MallRow {
    ui::WidgetPtr widget;
    int goodsId = 0;
};
extern std::vector<MallRow> g_mallList;

class clsMallStorePage : public clsBasePage {
public:
    static constexpr const char* kLayout = "res/UI/ui_store.json";
    static constexpr const char* kPanel = "pnl_caozuoqu";
    static constexpr int kShowGoods = 1;
    static constexpr int kShowGifts = 2;
    static constexpr int kNewMarkTag = 20001;
    static constexpr int kNewMarkZOrder = 10;
    static constexpr double kFirstSelectSeconds = 0.1;
    static constexpr int kTipNoPurchasesLeft = 20603;

    clsMallStorePage();

    using clsBasePage::update;
    // Builds the shown sub-tab's list from the rows; nothing for no rows.
    void update(const std::vector<const GoodsRow*>& rows, bool animate = true);
    // While the gift-pack list (or the goods list) is shown: rebuilds it without animation.
    void updateGift();
    void updateMall();
    // The "new" mark on the gift-pack sub-tab.
    void remindBuyGift();
    void updateCurrency();
    // The sub-tab buttons.
    void showGoods();
    void showGifts();
    // A tap on a row's buy button: tip 20603 when no purchases are left, else the dialog at
    // the price the record gives now.
    void buy(const GoodsRow& goods);

    int currentShowType() const { return currentShowType_; }
    bool isCompleteStore() const { return isCompleteStore_; }
    bool isCompleteGift() const { return isCompleteGift_; }
    // The gift-pack list's rows as built last, by row.
    const std::vector<ui::WidgetPtr>& giftRows() const { return giftRows_; }

protected:
    // The goods sub-tab is chosen 0.1 s after the tab first enters the scene.
    void onEnter() override;
    void onCleanup() override;

private:
    void fillRow(ui::Widget& row, const GoodsRow& goods, bool gift);

    std::vector<const GoodsRow*> itemsDataMall_;
    std::vector<const GoodsRow*> itemsDataGift_;
    std::vector<ui::WidgetPtr> giftRows_;
    int currentShowType_ = kShowGoods;
    bool isCompleteStore_ = false;
    bool isCompleteGift_ = false;
    bool firstSelectDue_ = false;
};
