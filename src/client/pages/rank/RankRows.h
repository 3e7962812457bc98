#pragma once

// The leaderboard rows, made once and kept for the whole run: slot k of any board's list (and of
// the tower's) is the k-th widget of the pool. A list empties itself before it takes rows, so a
// row is in one list at a time. A list builds only the rows its view shows: however long the
// board, it holds as many rows as fit in the view and one more, and as it scrolls, the row of
// an entry that leaves the view is filled again for the entry that comes in.

#include "platform/engine/Geometry.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Widget.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <rank.pb.h>

inline constexpr const char* kRankRowLayout = "res/UI/ui_list_paihangbang.json";
// The space between two rows, and above the first.
inline constexpr double kRankRowGap = 3;

inline constexpr engine::Color3 kRankNameColor{139, 69, 19};
inline constexpr engine::Color3 kOwnRankNameColor{255, 255, 0};

extern std::vector<ui::WidgetPtr> g_rankList;

// Marks the row as the own one (frame, name colour) when its player is `own`, and binds its tap
// in place of the row's last binding: another player's row asks for that player's card, the
// own row and a row without a player send nothing.
void bindRankRowPlayer(ui::Widget& row, std::optional<std::int64_t> playerID,
                       std::optional<std::int64_t> own);
// Place, level and name of a board entry, then bindRankRowPlayer with the player's own id.
void fillRankRowEntry(ui::Widget& row, const RankEntryMsg& entry);

// Fills a pool row for the entry of that place in the list (from 0).
using RankRowFill = std::function<void(ui::Widget& row, std::size_t entry)>;

// Pool row k (from 0), made when missing; an empty panel stands in when the layout does not
// load, so the list still lines up.
ui::Widget& rankRow(std::size_t k);

// The inner height for `count` rows of that height: each takes its height and the gap, and the
// area is never lower than the list itself.
double rankListInnerHeight(std::size_t count, double rowHeight, double listHeight);
// The rows a list of that height holds for `count` entries: those that fit in it and one
// more (one enters as another leaves), never more than the entries.
std::size_t rankWindowRows(std::size_t count, double rowHeight, double listHeight);

// Takes every row out of the list, for the pool; the list no longer follows its scrolling.
void emptyRankList(ui::ScrollView& list);
// Empties the list, jumps to its top and lays `count` entries from the top of the inner area,
// horizontally centred: the rows of the entries in view are placed and filled, and again on
// every scroll.
void layRankRows(ui::ScrollView& list, std::size_t count, RankRowFill fill);
