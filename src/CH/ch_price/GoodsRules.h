#pragma once

// The shops' rules that the client shows and the server applies: what a goods row costs, in
// which currency, and how many purchases of it a day allows. Counts are what the server
// recorded today.

#include "common/logic/config/Rows.h"
#include "common/logic/define/Enums.h"

#include <optional>

// A goods row's purchase limit: 0 for none; the stamina and vigour goods with the VIP mark
// (999) take the VIP rule.
int ch_goodsLimit(const GoodsRow& goods, int vip);
// Purchases left of a limited goods, never below 0; nothing for goods without a limit.
std::optional<int> ch_goodsLeft(const GoodsRow& goods, int vip, int soldToday);

// The mall's price of one purchase: the special price when the row has one, else the list
// price; the stamina and vigour goods with the VIP mark cost their rule price for purchase
// n + 1. Nothing for a row without a price.
std::optional<int> ch_mallPrice(const GoodsRow& goods, int staminaBought, int vigourBought);
// The list price of a rolled or prestige goods with the mystery shop's discount when
// `discounted` (ceil(L x d / 10); d 0 is none). Nothing for a row without a price.
std::optional<int> ch_rolledPrice(const GoodsRow& goods, bool discounted);
// The currency a row is paid in (its price's first element); Gem for a row without one.
Enum_LootType ch_goodsCurrency(const GoodsRow& goods);

// Gems a refresh of a rolled shop costs without a refresh token.
int ch_refreshShopCost();
