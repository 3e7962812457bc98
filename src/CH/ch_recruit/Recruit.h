#pragma once

// The recruit draws (server) and the recruit page's line-up (client).

#include <optional>
#include <vector>

// A recruit paid with an item: a roll of 1 to 10000 picks the advanced pool up to 50, the
// common pool up to 1500 and else the basic pool; then an entry of that pool.
std::optional<int> ch_getRecruitByItem();
// A recruit paid with gems. `sure` gives one of the fixed four and draws nothing else;
// `noCommon` moves the common pool's weight to the advanced pool. Pools are weighted by member
// weight times entries. Nothing only when no pool has weight left.
std::optional<int> ch_getRecruitByGem(bool noCommon = false, bool sure = false);
// The 15 partners the recruit page shows, a new list on every call.
std::vector<int> ch_getRecruitRandomHeros();
