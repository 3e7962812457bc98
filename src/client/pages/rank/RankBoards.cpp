/*
 * Answers questions about ranking data: the board of a type, the value a board shows for an entry,
 * the order by place and one player's place.
 */
#include "client/pages/rank/RankBoards.h"

#include <algorithm>

const RankBoard* rankBoard(int type) {
    const auto* found = std::ranges::find(kRankBoards, type, &RankBoard::type);
    // The result points into kRankBoards itself, so callers must not free it; an unknown type
    // gives nullptr.
    return found == kRankBoards.end() ? nullptr : found;
}

std::optional<std::int64_t> rankValue(const RankEntryMsg& entry, int type) {
    switch (type) {
    case VAR_RankType_Checkpoint:
        return entry.checkpointstars();
    case VAR_RankType_Charm:
        return entry.charm();
    case VAR_RankType_Collection:
        return entry.herocollectioncount();
    default:
        return std::nullopt;
    }
}

void sortByRank(RankList& list) {
    // Stable, so entries with the same place keep the order they came in.
    std::ranges::stable_sort(list, {}, &RankEntryMsg::rank);
}

std::optional<int> rankOf(const RankList& list, std::int64_t playerID) {
    const auto found = std::ranges::find_if(list, [playerID](const RankEntryMsg& entry) {
        // Without the presence test an entry lacking an id could match a playerID of 0.
        return entry.has_playerid() && entry.playerid() == playerID;
    });
    if (found == list.end()) {
        return std::nullopt;
    }
    return found->rank();
}

bool isShownPlace(std::optional<int> rank) {
    return rank && *rank > 0 && *rank <= kLastShownPlace;
}
