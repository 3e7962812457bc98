#pragma once

// The leaderboard rows, made once and kept for the whole run: the k-th row of any board (and
// of the tower's) is the k-th widget of the pool. A list empties itself before it takes rows,
// so a row is in one list at a time.

#include "platform/ui/ScrollView.h"
#include "platform/ui/Widget.h"

#include <cstddef>
#include <vector>

inline constexpr const char* kRankRowLayout = "res/UI/ui_list_paihangbang.json";
// The space between two rows, and above the first.
inline constexpr double kRankRowGap = 3;

extern std::vector<ui::WidgetPtr> g_rankList;

// Pool row k (from 0), made when missing; an empty panel stands in when the layout does not
// load, so the list still lines up.
ui::Widget& rankRow(std::size_t k);

// The inner height for `count` rows of that height: each takes its height and the gap, and the
// area is never lower than the list itself.
double rankListInnerHeight(std::size_t count, double rowHeight, double listHeight);

// Takes every row out of the list, for the pool.
void emptyRankList(ui::ScrollView& list);
// Empties the list, jumps to its top, and hangs rows 0 to count - 1 of the pool from the top
// of the inner area, horizontally centred.
void layRankRows(ui::ScrollView& list, std::size_t count);
