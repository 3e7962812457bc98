#pragma once

// What every shop tab shares about one goods row: what it shows (name, icon, count), how much
// of it the player bought today, the purchase dialog, and the purchase itself: `buyGoods`
// awaiting `buyGoodsResponse`, whose handler reports a gem spending only once the server has
// accepted it.

#include "common/logic/config/Rows.h"
#include "platform/engine/Node.h"

#include <optional>
#include <string>

// A goods row's name in UTF-8 (a row without a display row: empty).
std::string goodsName(const GoodsRow& goods);
// The goods' count of one purchase, 1 when it has none.
int goodsCount(const GoodsRow& goods);
// The row's `sellCount` in today's purchase record, 0 when it is not there.
int getGoodsSellCount(int goodsId);
// The goods' icon (kIconTypeNormal) centred in the panel, scaled 0.85; the panel is emptied first.
void setGoodsIcon(engine::Node* panel, const GoodsRow& goods);

// The currency word of a price ("元宝", "银两", "魂玉", "仙誉", the clan merit "功勋").
std::string currencyWord(Enum_LootType currency);

// One purchase the player is asked to confirm.
struct Purchase {
    int shopType = 0;
    const GoodsRow* goods = nullptr;
    int price = 0;
    Enum_LootType currency = Enum_LootType::Gem;
    // The analytics' spending kind of a gem purchase on iOS and elsewhere; empty: none.
    std::string spendingIOS;
    std::string spendingOther;
};

// The confirmation dialog (title "购买", the price, count and name, the goods' icon); OK sends
// `buyGoods` {shopType, goodsId}. `separator` goes between the colour code and the price.
void confirmPurchase(const Purchase& purchase, const std::string& separator = "\n");

// The answer's part of the purchase: the spending of the accepted purchase of that goods goes
// to the analytics service; a refused one is dropped unreported.
void settlePurchase(int goodsId, bool accepted);
