#pragma once

// The loopback server's clans (the save's "clans", docs/protocol.md): each clan's record, its
// members and join requests, its daily contribution, donations and clan boss, and the push of a
// player's clan state that every clan answer sends after a change.

#include "tools/gameServer/ClanRecord.h"
#include "tools/gameServer/Handlers.h"
#include "tools/gameServer/SaveFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace loopback {

// The id the save's player goes by (0: no role yet).
std::int64_t ownPlayerID(const PlayerSave& save);

Clan* findClan(PlayerSave& save, std::int64_t clanID);
const Clan* findClan(const PlayerSave& save, std::int64_t clanID);
// The clan that player belongs to, or nullptr.
Clan* clanOf(PlayerSave& save, std::int64_t playerID);
const Clan* clanOf(const PlayerSave& save, std::int64_t playerID);
// The clan of the save's own player, or nullptr with a log line naming the request.
Clan* ownClan(PlayerSave& save, std::string_view request);
// The member row of that player, or nullptr.
FactionMemberMsg* findMember(Clan& clan, std::int64_t playerID);

// One above the highest clan id, from 70001.
std::int64_t nextClanID(const PlayerSave& save);

// A new clan of level 1 with that founder as its only member (position creater, joined now).
Clan& foundClan(PlayerSave& save, const std::string& name, const std::string& notice, std::int64_t founderID,
                std::int64_t now);
// Adds the player as an ordinary member joined now (known by their join request when this save
// does not know them), dropping their join requests everywhere.
void addMember(PlayerSave& save, Clan& clan, std::int64_t playerID, std::int64_t now);

// A row naming that player as this save knows them (the save's own player or another player);
// join requests keep it, so that a player of another account stays known by it.
FactionMemberMsg playerRow(const PlayerSave& save, std::int64_t playerID);

// The clan's fighting power: its members' together.
std::int64_t clanFighting(const PlayerSave& save, const Clan& clan);
// The founder's name, or none when the founder is unknown.
std::optional<std::string> founderName(const PlayerSave& save, const Clan& clan);

// The clan as that player sees it in a push: the rows filled with the players' names, levels,
// fighting power and roles, the member count set; join requests only for the founder.
FactionInfoMsg clanInfoFor(const PlayerSave& save, const Clan& clan, std::int64_t viewerID);

// Everyone a change of the clan concerns: its members and its applicants.
std::vector<std::int64_t> clanAudience(const Clan& clan);

// Pushes "asynInfo" with the player's scalars (factionID among them) and, for a member, the
// clan's "factioninfo" to each of these players who is on this server's session (the save's
// player); a player who left a clan gets an empty factioninfo with factionID 0.
void pushClanState(Exchange& exchange, const std::vector<std::int64_t>& players);

// A checksum that tells one clan picture from another.
std::uint32_t clanPictureSum(std::string_view bytes);
// "factionIconresponse" with the picture of the player's clan, when it has one.
void pushClanPicture(Exchange& exchange);

} // namespace loopback
