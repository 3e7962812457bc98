#pragma once

// The clan boss on the loopback server (ClanBossHandlers.cpp): the clan's standing set of
// bosses, set up anew when none stands or two days after the last set, at the difficulty the
// founder chose (simple when none), with the killed and award records and the damage cleared.

#include "tools/gameServer/ClanRecord.h"
#include "tools/gameServer/SaveFile.h"

#include <cstdint>

namespace loopback {

// Whether a new set was set up.
bool standClanBosses(const PlayerSave& save, Clan& clan, std::int64_t now);
// The same for the save's player's clan, if any, before its state is pushed; a new set gives
// the player's attacks back. Whether a new set was set up.
bool standOwnClanBosses(PlayerSave& save, std::int64_t now);

} // namespace loopback
