/*
 * Lists the goods sold for prestige and starts their exchange. The constructor fetches the goods
 * and builds the list at once through update(), which dresses the shared store row for this shop
 * by hiding the gem price and buy button and showing the prestige icon and exchange button. A tap
 * on that button goes to exchange(), which checks the purchases left and the price before it opens
 * the confirmation.
 */
#include "client/pages/store/PrestigeStorePage.h"

#include "client/pages/PageManager.h"
#include "client/pages/store/StoreGoods.h"
#include "client/pages/store/StoreRows.h"
#include "client/user/ClientUser.h"
#include "client/user/FunctionGate.h"
#include "client/utils/Layout.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/FunctionPage.h"
#include "common/logic/define/Tags.h"
#include "platform/ui/Button.h"

clsPrestigeStorePage::clsPrestigeStorePage() : clsBasePage(kLayout) {
    setTag(kTagPrestigeStorePage);
    updateCurrency();
    engine::Node* panel = getwidget(ui_.get(), {kPanel});
    if (auto* arena = getwidget<ui::Button>(panel, {"img_ditu", "btn_doufa"})) {
        addButtonEvent(*arena, [](ui::Widget&) {
            // The arena opens just when the player's PVP function is open.
            if (checkFunctionOpenned(Enum_Function::PVP)) {
                GetPageManager().showFunctionPage(FunctionPage::PVP);
            }
        });
    }
    itemsData_ = goodsOfShop(VAR_SHOP_SHENGWANG);
    ShowContent = {ContentEntry(getwidget(panel, {"img_ditu"})), ContentEntry(),
                   ContentEntry(getwidget(ui_.get(), {"img_biaoti"})), ContentEntry()};
    // Comes after itemsData_ is filled, since update() builds its rows from it.
    update();
}

void clsPrestigeStorePage::update() {
    auto* list = getwidget<ui::ScrollView>(ui_.get(), {kPanel, "slv_shangpin"});
    if (list == nullptr) {
        return;
    }
    // Every call builds new rows; unlike the mall's goods rows, these belong to the page.
    rows_.clear();
    for (const GoodsRow* goods : itemsData_) {
        ui::WidgetPtr row = createwidget(kStoreRowLayout);
        if (!row) {
            continue;
        }
        fillStoreRow(*row, *goods);
        for (const char* hidden :
             {"img_money1", "btn_goumai", "img_delete", "img_tejia", "img_money2", "lba_money2"}) {
            setWidgetVisible(row.get(), {hidden}, false);
        }
        setWidgetVisible(row.get(), {"img_shengwang"}, true);
        // The prestige price is the second entry. Goods with fewer entries keep whatever
        // fillStoreRow() wrote, and exchange() turns them away.
        if (goods->price.size() >= 2) {
            setNumberValue(row.get(), {"lba_money1"}, goods->price[1]);
        }
        if (auto* button = getwidget<ui::Button>(row.get(), {"btn_duihuan"})) {
            button->setVisible(true);
            // Keeps the id and not the goods, so the tap works with what the config holds at that
            // moment.
            addButtonEvent(*button, [this, id = goods->id](ui::Widget&) {
                if (const GoodsRow* shown = g_goodsConfig.find(id)) {
                    exchange(*shown);
                }
            });
        }
        rows_.push_back(row);
    }
    // The first build animates and later ones do not: isPlayEffect_ starts the call as false and
    // is true from then on.
    stackStoreRows(*list, rows_, !isPlayEffect_);
    isPlayEffect_ = true;
}

void clsPrestigeStorePage::exchange(const GoodsRow& goods) {
    // A unique of 0 is unlimited; for limited goods an unknown number left counts as none.
    if (goods.unique != 0 && storeGoodsLeft(goods).value_or(0) == 0) {
        showTips(kTipNoPurchasesLeft);
        return;
    }
    if (goods.price.size() < 2) {
        return;
    }
    confirmPurchase(
        {VAR_SHOP_SHENGWANG, &goods, static_cast<int>(goods.price[1]), Enum_LootType::Prestige, {}, {}});
}

void clsPrestigeStorePage::updateCurrency() {
    setNumberValue(ui_.get(), {kPanel, "img_ditu", "lba_shengwang"},
                   static_cast<double>(g_User.prestige.value_or(0)));
}
