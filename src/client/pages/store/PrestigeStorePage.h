#pragma once

// The prestige tab of the shop screen: the fixed goods of the prestige shop, bought with
// prestige within their purchase limits, and a way to the arena, where prestige is earned.

#include "client/pages/BasePage.h"
#include "common/logic/config/Rows.h"

#include <vector>

class clsPrestigeStorePage : public clsBasePage {
public:
    static constexpr const char* kLayout = "res/UI/ui_shengwangshangdian.json";
    static constexpr const char* kPanel = "pnl_caozuoqu";
    static constexpr int kTipNoPurchasesLeft = 20603;

    clsPrestigeStorePage();

    // The goods list; the rows slide in on the first drawing only.
    void update() override;
    void updateCurrency();
    // The exchange button: tip 20603 when no purchases are left, else the dialog.
    void exchange(const GoodsRow& goods);

    bool isPlayEffect() const { return isPlayEffect_; }
    const std::vector<ui::WidgetPtr>& rows() const { return rows_; }

private:
    std::vector<const GoodsRow*> itemsData_;
    std::vector<ui::WidgetPtr> rows_;
    bool isPlayEffect_ = false;
};
