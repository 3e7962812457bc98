#pragma once

// The other players the loopback server keeps: the save's list ("otherPlayers"), or, in a save
// without one, five default players; found by id, as a battle side, and placed in the arena.

#include "common/logic/battle/BattleInputs.h"
#include "tools/gameServer/SaveFile.h"

#include <cstdint>
#include <vector>

#include <rank.pb.h>

namespace loopback {

// The five default players: ids 20001 to 20005, arena places 1 to 5, each leading the lead hero
// 50000 in position 1 with the partners 10100 and 10200 in positions 3 and 4 at their level.
const std::vector<OtherPlayer>& defaultOtherPlayers();

// The save's other players, or the defaults.
const std::vector<OtherPlayer>& otherPlayers(const PlayerSave& save);
// The same to change: the defaults become the save's own list first.
std::vector<OtherPlayer>& otherPlayers(PlayerSave& save);

// The other player of that id, or nullptr.
const OtherPlayer* findOtherPlayer(const PlayerSave& save, std::int64_t playerID);

// Their side of a battle: the line-up heroes with a position 1 to 6, at their levels; the lead
// hero's level (else the highest) is the player's.
BattlePlayer battlePlayerOf(const OtherPlayer& player);

// The player's own arena place: the save's, else the place after every other player.
int ownArenaRank(const PlayerSave& save);

// The arena's list, best place first: every other player and the player (with a role), each with
// place, id, name, level and role.
void fillArenaList(google::protobuf::RepeatedPtrField<RankEntryMsg>& list, const PlayerSave& save);

} // namespace loopback
