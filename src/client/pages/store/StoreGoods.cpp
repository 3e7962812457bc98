/*
 * Carries a purchase from the question to the answer for the shop tabs, and supplies the texts and
 * the icon they show for a goods row. confirmPurchase() asks, send() notes a gem spending in one
 * static slot and sends buyGoods, and settlePurchase() empties that slot when the answer comes,
 * reporting the spending only if the purchase was accepted. The slot holds a single purchase, so a
 * new one replaces the old.
 */
#include "client/pages/store/StoreGoods.h"

#include "client/SendMsg.h"
#include "client/config/TargetPlatform.h"
#include "client/units/Alert.h"
#include "client/user/ClientUser.h"
#include "client/utils/Text.h"
#include "client/utils/icon/AwardShow.h"
#include "client/utils/icon/IconManager.h"
#include "platform/bridge/Device.h"
#include "platform/host/core/InstalledService.h"

#include <algorithm>

#include <shop.pb.h>

namespace {

constexpr double kIconScale = 0.85;

// The gem purchase that waits for its answer, with what its spending report says.
struct PendingSpending {
    int goodsId = 0;
    bridge::CurrencySpending spending;
};

std::optional<PendingSpending>& pendingSpending() {
    static std::optional<PendingSpending> pending;
    return pending;
}

bool onIOS() {
    return targetPlatform == TargetPlatform::iPhone || targetPlatform == TargetPlatform::iPad;
}

// The slot is cleared first and filled only for gems with a spending kind, so a purchase in
// another currency leaves no earlier gem entry behind. It is filled before sendMsg(), so the
// answer finds it in place. The goods pointer must not be null, which confirmPurchase() has
// checked.
void send(const Purchase& purchase) {
    pendingSpending().reset();
    const std::string& kind = onIOS() ? purchase.spendingIOS : purchase.spendingOther;
    if (purchase.currency == Enum_LootType::Gem && !kind.empty()) {
        pendingSpending() = PendingSpending{purchase.goods->id, {kind, "1", std::to_string(purchase.price)}};
    }
    buyGoods request;
    request.set_shoptype(purchase.shopType);
    request.set_goodsid(purchase.goods->id);
    sendMsg("buyGoods", request, "buyGoodsResponse");
}

} // namespace

std::string goodsName(const GoodsRow& goods) {
    const AwardName name = awardName(goods.goodsInfo.type, goods.goodsInfo.id);
    return name.isNoUTF8 ? name.name : toUTF8(name.name);
}

int goodsCount(const GoodsRow& goods) {
    return goods.goodsInfo.count > 0 ? goods.goodsInfo.count : 1;
}

int getGoodsSellCount(int goodsId) {
    if (!g_User.goodsBuyRecord) {
        return 0;
    }
    const auto found = std::ranges::find(*g_User.goodsBuyRecord, goodsId, &GoodsBuyRecord::id);
    return found != g_User.goodsBuyRecord->end() ? found->sellCount : 0;
}

void setGoodsIcon(engine::Node* panel, const GoodsRow& goods) {
    if (panel == nullptr) {
        return;
    }
    // Without this a redraw would put a second icon over the first.
    panel->removeAllChildren();
    std::shared_ptr<clsIconManager> icon =
        getItemIcon(kIconTypeNormal, goods.goodsInfo.type, goods.goodsInfo.id);
    // The manager draws its icon centred on its own origin.
    icon->setScale(kIconScale);
    icon->setPosition(panel->contentSize().width / 2, panel->contentSize().height / 2);
    panel->addChild(icon);
}

std::string currencyWord(Enum_LootType currency) {
    switch (currency) {
    case Enum_LootType::Soul:
        return "魂玉";
    case Enum_LootType::Gold:
        return "银两";
    case Enum_LootType::Prestige:
        return "仙誉";
    case Enum_LootType::Contribution:
        return "功勋";
    default:
        return "元宝";
    }
}

// The dialog's copy of the purchase holds the goods pointer, not the row, so the row must exist
// until the player answers.
void confirmPurchase(const Purchase& purchase, const std::string& separator) {
    if (purchase.goods == nullptr) {
        return;
    }
    const GoodsRow& goods = *purchase.goods;
    const std::string text = "#FF8E5512" + separator + std::to_string(purchase.price) +
                             currencyWord(purchase.currency) + "购买#FFFF0000" +
                             std::to_string(goodsCount(goods)) + "#FF8E5512个【" + goodsName(goods) + "】";
    // The dialog may outlive the tab that opened it; it keeps its own copy of the purchase.
    MessageBoxShow(
        "#FFFFFFFF购买", text, AlertShowType::Pop, Alert::OK | Alert::CANCEL, [purchase] { send(purchase); },
        {}, alertLootIcon(goods.goodsInfo.type, goods.goodsInfo.id));
}

// Each call empties the slot. If goods 12 are pending and the answer is for goods 15 or is a
// refusal, nothing is reported, and a later answer for 12 finds no entry.
void settlePurchase(int goodsId, bool accepted) {
    std::optional<PendingSpending> pending = std::exchange(pendingSpending(), std::nullopt);
    if (!accepted || !pending || pending->goodsId != goodsId) {
        return;
    }
    if (const std::shared_ptr<bridge::Device>& device = host::installedService<bridge::Device>()) {
        device->currencySpending(pending->spending);
    }
}
