#pragma once

// The leaderboards' boards and the rules the list draws by: which tab, value label and column
// header each board has, the order of a list and the player's own place in it.

#include "common/logic/define/Constants.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <rank.pb.h>

// No board drawn yet.
inline constexpr int kNoRankBoard = 1024;
// Places from 1 to this one are shown; any other is "not ranked".
inline constexpr int kLastShownPlace = 100;

struct RankBoard {
    int type;
    std::string_view tab;
    // The row's value label and the list's column header; empty for the arena, which shows none.
    std::string_view valueLabel;
    std::string_view header;
};

inline constexpr std::array<RankBoard, 4> kRankBoards{{
    {VAR_RankType_Checkpoint, "btn_guanqia", "lba_guanqia", "img_wenzi_guanqia"},
    {VAR_RankType_Charm, "btn_meili", "lba_meili", "img_wenzi_meili"},
    {VAR_RankType_Collection, "btn_tujian", "lba_shouji", "img_wenzi_shouji"},
    {VAR_RankType_PVPBattle, "btn_pvp", "", ""},
}};

// The board of a type; nullptr for a type without a board here.
const RankBoard* rankBoard(int type);

using RankList = std::vector<RankEntryMsg>;

// The value the row of the board shows; nothing for the arena.
std::optional<std::int64_t> rankValue(const RankEntryMsg& entry, int type);
// By place, first place first.
void sortByRank(RankList& list);
// The place of the entry of that player; nothing when the player is not listed.
std::optional<int> rankOf(const RankList& list, std::int64_t playerID);
// Whether a place is shown as a number rather than "not ranked".
bool isShownPlace(std::optional<int> rank);
