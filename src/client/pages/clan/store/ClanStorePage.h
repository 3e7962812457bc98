#pragma once

// The clan store of the clan home: the goods of the clan shop, bought with clan merit through
// the shops' purchase message. Each goods may need a clan level and may be limited in number.

#include "client/pages/BasePage.h"
#include "common/logic/config/Rows.h"

#include <vector>

class clsClanStorePage : public clsBasePage {
public:
    // Its node's name among the clan home's children.
    static constexpr const char* kClassName = "ClanStorePage";
    static constexpr const char* kLayout = "res/UI/ui_bangpai_danjiange.json";
    static constexpr const char* kRowLayout = "res/UI/ui_list_danjiange.json";
    static constexpr int kBottomBarZOrder = 2;
    static constexpr const char* kBottomBarName = "clanAction";
    static constexpr double kLevelTextSize = 24;
    static constexpr int kTipClanLevelLow = 600015;
    static constexpr int kTipNoPurchasesLeft = 20603;

    clsClanStorePage();

    void show() override;
    // The clan level, the merit and the goods rows; the rows slide in on the first drawing only.
    void update() override;
    void updateContribution();
    // The buy button: tip 600015 below the goods' clan level, tip 20603 with none left, else
    // the purchase dialog.
    void buy(const GoodsRow& goods);

    const std::vector<const GoodsRow*>& itemsData() const { return itemsData_; }
    bool isPlayEffect() const { return isPlayEffect_; }

private:
    ui::WidgetPtr makeRow(const GoodsRow& goods);

    std::vector<const GoodsRow*> itemsData_;
    bool isPlayEffect_ = false;
};
