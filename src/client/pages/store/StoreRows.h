#pragma once

// The goods row of the mall and the prestige shop ("res/UI/ui_list_store.json") and the list
// they are stacked in: rows from the top, 15 points apart and centred, sliding in from the
// right on a list's first drawing.

#include "common/logic/config/Rows.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Widget.h"

#include <vector>

inline constexpr const char* kStoreRowLayout = "res/UI/ui_list_store.json";
inline constexpr double kStoreRowGap = 15;
inline constexpr double kStoreRowSlideSeconds = 0.5;
inline constexpr double kStoreRowStagger = 0.1;

// The goods rows of one shop id, by goods id.
std::vector<const GoodsRow*> goodsOfShop(int shopType);

// Name, description, count, icon and purchases left (hidden for goods without a limit); the
// mall's prestige widgets hidden.
void fillStoreRow(ui::Widget& row, const GoodsRow& goods);
// Purchases left of the goods today by the player's VIP level; nothing for no limit.
std::optional<int> storeGoodsLeft(const GoodsRow& goods);

// Empties the list and stacks the rows in it; with `animate` they slide in, 0.1 s apart. Rows
// the caller keeps for later lists (`kept`) leave detached, so they keep their bindings; others
// are removed.
void stackStoreRows(ui::ScrollView& list, const std::vector<ui::WidgetPtr>& rows, bool animate,
                    bool kept = false);
