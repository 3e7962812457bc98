/*
 * Turns a goods row into what a shop needs: its daily limit, the purchases left, its price and its
 * currency. ch_goodsLeft builds on ch_goodsLimit, while both the limit and the mall price ask
 * vipRuled whether PurchaseLimits replaces the row's own numbers. The row's price list is read by
 * position: currency first, list price second, an optional special price third.
 */
#include "CH/ch_price/GoodsRules.h"

#include "CH/ch_price/PurchaseLimits.h"
#include "common/logic/define/Constants.h"

#include <algorithm>

namespace {

// The limit that means "by the VIP rule" on the stamina and vigour goods.
constexpr int kVipRuledLimit = 999;

bool vipRuled(const GoodsRow& goods, int id) {
    return goods.id == id && goods.unique == kVipRuledLimit;
}

} // namespace

int ch_goodsLimit(const GoodsRow& goods, int vip) {
    if (goods.unique <= 0) {
        return 0;
    }
    if (vipRuled(goods, VAR_STAMINA_ID)) {
        return ch_getBuyStaminaMaxCount(vip);
    }
    if (vipRuled(goods, VAR_VIGOUR_ID)) {
        return ch_getBuyVigourMaxCount(vip);
    }
    return goods.unique;
}

std::optional<int> ch_goodsLeft(const GoodsRow& goods, int vip, int soldToday) {
    const int limit = ch_goodsLimit(goods, vip);
    if (limit == 0) {
        return std::nullopt;
    }
    // A VIP 3 player may buy marked stamina 2 * 3 + 2 = 8 times, so 5 sold leaves 3 and 9 sold
    // leaves 0 rather than -1.
    return std::max(0, limit - soldToday);
}

std::optional<int> ch_mallPrice(const GoodsRow& goods, int staminaBought, int vigourBought) {
    if (goods.price.size() < 2) {
        return std::nullopt;
    }
    // The rule price wins over both the list and the special price, but a marked row still needs
    // two price elements to get this far.
    if (vipRuled(goods, VAR_STAMINA_ID)) {
        return ch_getBuyStaminaCost(staminaBought);
    }
    if (vipRuled(goods, VAR_VIGOUR_ID)) {
        return ch_getBuyVigourCost(vigourBought);
    }
    return static_cast<int>(goods.price.size() >= 3 ? goods.price[2] : goods.price[1]);
}

std::optional<int> ch_rolledPrice(const GoodsRow& goods, bool discounted) {
    if (goods.price.size() < 2) {
        return std::nullopt;
    }
    const auto list = static_cast<long long>(goods.price[1]);
    const auto tenths = static_cast<long long>(goods.discount);
    if (!discounted || tenths <= 0) {
        return static_cast<int>(list);
    }
    // Whole numbers: 125 at 3 tenths is 38, never 37 by a rounding of 37.5.
    return static_cast<int>((list * tenths + 9) / 10);
}

Enum_LootType ch_goodsCurrency(const GoodsRow& goods) {
    return goods.price.empty() ? Enum_LootType::Gem
                               : static_cast<Enum_LootType>(static_cast<int>(goods.price[0]));
}

int ch_refreshShopCost() {
    return VAR_REFRESH_SHOP;
}
