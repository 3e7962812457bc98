/*
 * Shows the clan shop's goods and opens the purchase dialog for them. The constructor collects the
 * goods once, and each `update` rebuilds every row from them together with the clan level and
 * merit. A row's button leads to `buy`, which checks clan level and remaining purchases before
 * handing over to the shops' shared `confirmPurchase`. This page itself sends no purchase.
 */
#include "client/pages/clan/store/ClanStorePage.h"

#include "client/pages/clan/common/ClanAction.h"
#include "client/pages/store/StoreGoods.h"
#include "client/pages/store/StoreRows.h"
#include "client/user/ClientUser.h"
#include "client/utils/AtlasSigns.h"
#include "client/utils/Layout.h"
#include "client/utils/Lookup.h"
#include "client/utils/Setters.h"
#include "client/utils/TouchEvents.h"
#include "client/utils/richtext/clsRichText.h"
#include "client/utils/tips/ShowTips.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>

namespace {

// Without clan data the level is 0, so goods that need a higher level are refused.
int clanLevel() {
    return g_User.factionData ? g_User.factionData->level : 0;
}

// Purchases left of a limited goods; nothing for goods without a limit.
std::optional<int> purchasesLeft(const GoodsRow& goods) {
    if (goods.unique <= 0) {
        return std::nullopt;
    }
    // A limit of 5 with 3 bought leaves 2; more bought than the limit allows still gives 0, which
    // `buy` tests for.
    return std::max(0, goods.unique - getGoodsSellCount(goods.id));
}

} // namespace

clsClanStorePage::clsClanStorePage() : clsBasePage(kLayout) {
    setName(kClassName);
    // The page holds pointers to the goods rows, not copies of them.
    itemsData_ = goodsOfShop(VAR_SHOP_BANGGONG);
    ShowContent = {ContentEntry({getwidget(ui_.get(), {"img_heitiao"}), getwidget(ui_.get(), {"img_dengji"}),
                                 getwidget(ui_.get(), {"img_banggong"})}),
                   ContentEntry({getwidget(ui_.get(), {"img_ditu"}), getwidget(ui_.get(), {"slv_list"})}),
                   ContentEntry(getwidget(ui_.get(), {"img_dikuang"})), ContentEntry()};
    // Without a main callback the bar's home button hides the store, uncovering the clan home.
    auto bar = std::make_shared<clsClanAction>(*this);
    bar->setName(kBottomBarName);
    ui_->addChild(bar, kBottomBarZOrder);
}

void clsClanStorePage::show() {
    update();
    showWithType(PageShowType::Move);
}

void clsClanStorePage::update() {
    std::ranges::sort(itemsData_, {}, &GoodsRow::id);
    setNumberValue(ui_.get(), {"img_dengji", "lba_dengji"}, clanLevel());
    updateContribution();
    auto* list = getwidget<ui::ScrollView>(ui_.get(), {"slv_list"});
    // Leaving here does not set `isPlayEffect_`, so the slide-in is still due at the next drawing
    // that finds the list.
    if (list == nullptr) {
        return;
    }
    std::vector<ui::WidgetPtr> rows;
    for (const GoodsRow* goods : itemsData_) {
        if (ui::WidgetPtr row = makeRow(*goods)) {
            rows.push_back(std::move(row));
        }
    }
    // The flag is still false at the first drawing, so its negation asks for the slide-in; later
    // refreshes pass false and the rows stay put.
    stackStoreRows(*list, rows, !isPlayEffect_);
    isPlayEffect_ = true;
}

// Separate from `update`, so the merit can be refreshed without rebuilding the rows.
void clsClanStorePage::updateContribution() {
    setNumberValue(ui_.get(), {"img_banggong", "lba_banggong"},
                   static_cast<double>(g_User.contribution.value_or(0)));
}

// Returns null when the row layout cannot be created, and `update` leaves that row out.
ui::WidgetPtr clsClanStorePage::makeRow(const GoodsRow& goods) {
    ui::WidgetPtr row = createwidget(kRowLayout);
    if (!row) {
        return nullptr;
    }
    setGoodsIcon(getwidget(row.get(), {"pnl_icon"}), goods);
    setLabelText(row.get(), {"lbf_name"}, goodsName(goods), false);
    setLabelText(row.get(), {"lbt_describe"}, goods.goodsDescribe);
    setNumberValue(row.get(), {"lba_num"},
                   atlasSign(AtlasSign::Times) + std::to_string(goods.goodsInfo.count));
    if (engine::Node* level = getwidget(row.get(), {"img_ditiao", "pnl_dengji"})) {
        auto text = clsRichText::create(level->contentSize());
        text->setString("#FFFFFFFF仙派达到#FFC000FF" + std::to_string(goods.vipLimit) + "级#FFFFFFFF可购买",
                        kLevelTextSize);
        text->setPosition(level->contentSize().width / 2, level->contentSize().height / 2);
        level->addChild(text);
    }
    const std::optional<int> left = purchasesLeft(goods);
    // Goods without a limit hide the whole counter; limited goods with none left still show it,
    // with 0.
    setWidgetVisible(row.get(), {"img_keguomai"}, left.has_value());
    if (left) {
        setNumberValue(row.get(), {"img_keguomai", "lba_cishu"}, *left);
    }
    // The amount is the second entry of `price`; with fewer entries the label keeps the layout's
    // text.
    if (goods.price.size() >= 2) {
        setNumberValue(row.get(), {"lba_money"}, goods.price[1]);
    }
    if (auto* button = getwidget<ui::Button>(row.get(), {"btn_duihuan"})) {
        // Captures the id and looks the goods up again at the tap, so goods no longer in the
        // configuration do nothing.
        addButtonEvent(*button, [this, id = goods.id](ui::Widget&) {
            if (const GoodsRow* shown = g_goodsConfig.find(id)) {
                buy(*shown);
            }
        });
    }
    return row;
}

void clsClanStorePage::buy(const GoodsRow& goods) {
    // The level is tested first, so goods that fail both tests show the level tip.
    if (clanLevel() < goods.vipLimit) {
        showTips(kTipClanLevelLow);
        return;
    }
    // An empty optional means no limit and passes; only a known count of 0 stops the purchase.
    if (const std::optional<int> left = purchasesLeft(goods); left && *left == 0) {
        showTips(kTipNoPurchasesLeft);
        return;
    }
    const int price = goods.price.size() >= 2 ? static_cast<int>(goods.price[1]) : 0;
    confirmPurchase({VAR_SHOP_BANGGONG, &goods, price, Enum_LootType::Contribution, {}, {}});
}
