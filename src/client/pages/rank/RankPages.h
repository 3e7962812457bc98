#pragma once

// The leaderboards and the player cards.

#include <rank.pb.h>

// Registers the leaderboard, the tower ranking and the own profile under their tags, the other player's card
// as the page of queryPlayerResponse, and the handlers of rankInfo and rankResponse.
void registerRankPages();

// The handler of the rankInfo push: the lists go to the open leaderboard, the arena's to the
// competitive hub and the tower's to its board.
void onRankInfo(const rankInfo& message);
