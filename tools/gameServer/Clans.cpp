/*
 * Looks up, founds and fills the clans held in the save, and pushes the player's clan state and
 * picture. Membership exists only as member rows inside each clan, so finding a player's clan
 * means searching those rows. Names, roles, levels and fighting power are refreshed from the save
 * by fillPlayer whenever a row is built or sent. Pushes work from a copy of the clan, so the
 * filled-in values and the hidden join requests do not alter the save.
 */
#include "tools/gameServer/Clans.h"

#include "common/logic/define/Enums.h"
#include "tools/gameServer/ClanBosses.h"
#include "tools/gameServer/OtherPlayers.h"
#include "tools/gameServer/PlayerRecord.h"

#include <algorithm>

#include <faction.pb.h>

namespace loopback {

namespace {

constexpr std::int64_t kFirstClanID = 70001;

// What a member row shows of a player: the save's own player or another player.
void fillPlayer(const PlayerSave& save, FactionMemberMsg& row) {
    // The playerinfo test has to come first: without a role ownPlayerID is 0, and a row with id 0
    // would otherwise match and dereference nothing.
    if (save.playerinfo && row.playerid() == ownPlayerID(save)) {
        const PlayerInfoMsg& own = *save.playerinfo;
        row.set_playername(own.name());
        row.set_role(own.role());
        row.set_totalfighting(own.totalfighting());
        const HeroMsg* lead = lineupLead(save);
        row.set_level(lead ? lead->level() : 1);
        return;
    }
    // A player found neither here nor above leaves the row untouched, so values it already
    // carries, such as those from a join request, survive. For another player the fighting power
    // follows from the level alone: level 45 shows 45000.
    if (const OtherPlayer* other = findOtherPlayer(save, row.playerid())) {
        row.set_playername(other->name);
        row.set_role(other->role);
        row.set_level(other->level);
        // As their profile card shows it.
        row.set_totalfighting(static_cast<std::int64_t>(other->level) * 1000);
    }
}

} // namespace

std::int64_t ownPlayerID(const PlayerSave& save) {
    return save.playerinfo ? save.playerinfo->playerid() : 0;
}

// The pointer goes into save.clans itself, so edits reach the save, but adding or removing clans
// can invalidate it.
Clan* findClan(PlayerSave& save, std::int64_t clanID) {
    const auto at = std::ranges::find_if(save.clans, [&](const Clan& clan) { return clan.id() == clanID; });
    return at == save.clans.end() ? nullptr : &*at;
}

const Clan* findClan(const PlayerSave& save, std::int64_t clanID) {
    // Casting const away lets one search serve both overloads; the search itself only reads, and
    // the result is const again.
    return findClan(const_cast<PlayerSave&>(save), clanID);
}

FactionMemberMsg* findMember(Clan& clan, std::int64_t playerID) {
    for (FactionMemberMsg& member : *clan.info.mutable_memberdata()) {
        if (member.playerid() == playerID) {
            return &member;
        }
    }
    return nullptr;
}

// Returns the first clan with a row for the player, which relies on a player being a member of one
// clan at most.
Clan* clanOf(PlayerSave& save, std::int64_t playerID) {
    const auto at =
        std::ranges::find_if(save.clans, [&](Clan& clan) { return findMember(clan, playerID) != nullptr; });
    return at == save.clans.end() ? nullptr : &*at;
}

const Clan* clanOf(const PlayerSave& save, std::int64_t playerID) {
    return clanOf(const_cast<PlayerSave&>(save), playerID);
}

Clan* ownClan(PlayerSave& save, std::string_view request) {
    Clan* clan = save.playerinfo ? clanOf(save, ownPlayerID(save)) : nullptr;
    if (clan == nullptr) {
        note(std::string(request) + ": the player is in no clan");
    }
    return clan;
}

// Gaps are not refilled: with 70001 and 70005 present the next id is 70006. Clans with ids below
// the first one do not lower the result.
std::int64_t nextClanID(const PlayerSave& save) {
    std::int64_t next = kFirstClanID;
    for (const Clan& clan : save.clans) {
        next = std::max(next, clan.id() + 1);
    }
    return next;
}

// Growing save.clans may move the clans, so pointers and references taken before this call must
// not be used afterwards. The returned reference lasts until the list changes again.
Clan& foundClan(PlayerSave& save, const std::string& name, const std::string& notice, std::int64_t founderID,
                std::int64_t now) {
    Clan& clan = save.clans.emplace_back();
    FactionDataMsg& data = *clan.info.mutable_factiondata();
    data.set_factionid(nextClanID(save));
    data.set_name(name);
    data.set_notice(notice);
    data.set_level(1);
    data.set_createrid(founderID);
    data.set_contribution(0);
    data.set_todaycontribution(0);
    data.set_curbosslevel(static_cast<int>(Enum_factionBossType::simple));
    data.set_bosslevel(static_cast<int>(Enum_factionBossType::simple));
    data.set_createbosstime(now);
    // Integer division turns seconds into whole days: 1000000 becomes day 11.
    clan.contributionDay = now / 86400;
    addMember(save, clan, founderID, now);
    // addMember appends the founder as an ordinary member, so the last row is the founder's and is
    // raised afterwards. Doing this earlier would be overwritten or hit no row.
    clan.info.mutable_memberdata()->rbegin()->set_position(
        static_cast<int>(Enum_factionPositionType::creater));
    return clan;
}

// Does not look for an existing membership; the caller has to make sure the player is in no clan
// yet.
void addMember(PlayerSave& save, Clan& clan, std::int64_t playerID, std::int64_t now) {
    // A player of another account is known here by the row of their request.
    FactionMemberMsg member;
    // Only requests to this clan are consulted, and the row is copied because the next loop erases
    // the original.
    for (const FactionMemberMsg& request : clan.info.joinrequestlist()) {
        if (request.playerid() == playerID) {
            member = request;
        }
    }
    for (Clan& each : save.clans) {
        auto& requests = *each.info.mutable_joinrequestlist();
        // remove_if moves the rows to keep to the front, and erase cuts off the rest. This runs
        // for each clan, so joining one withdraws the applications to the others.
        requests.erase(
            std::remove_if(requests.begin(), requests.end(),
                           [&](const FactionMemberMsg& row) { return row.playerid() == playerID; }),
            requests.end());
    }
    // The fields set here replace whatever the copied request held. The id must be in place before
    // fillPlayer, which looks the player up by it.
    member.set_playerid(playerID);
    member.set_position(static_cast<int>(Enum_factionPositionType::people));
    member.set_jointime(now);
    member.set_totalcontribution(0);
    member.set_lastlogintime(now);
    fillPlayer(save, member);
    *clan.info.add_memberdata() = std::move(member);
}

// For a player the save does not know, the row carries the id alone.
FactionMemberMsg playerRow(const PlayerSave& save, std::int64_t playerID) {
    FactionMemberMsg row;
    row.set_playerid(playerID);
    fillPlayer(save, row);
    return row;
}

std::int64_t clanFighting(const PlayerSave& save, const Clan& clan) {
    std::int64_t total = 0;
    // Iterates over copies because fillPlayer writes to the row. A member the save does not know
    // counts with the fighting power stored in their row.
    for (FactionMemberMsg member : clan.info.memberdata()) {
        fillPlayer(save, member);
        total += member.totalfighting();
    }
    return total;
}

// Starts from a blank row, so a name can only come from fillPlayer, and its presence shows whether
// the founder was found. The name in a stored member row is not consulted.
std::optional<std::string> founderName(const PlayerSave& save, const Clan& clan) {
    FactionMemberMsg founder;
    founder.set_playerid(clan.info.factiondata().createrid());
    fillPlayer(save, founder);
    return founder.has_playername() ? std::optional<std::string>(founder.playername()) : std::nullopt;
}

FactionInfoMsg clanInfoFor(const PlayerSave& save, const Clan& clan, std::int64_t viewerID) {
    FactionInfoMsg info = clan.info;
    // Counted from the rows on each call, so the count stored in the save need not be kept in
    // step.
    info.mutable_factiondata()->set_membercount(info.memberdata_size());
    for (FactionMemberMsg& member : *info.mutable_memberdata()) {
        fillPlayer(save, member);
    }
    // The founder is recognised by createrid, not by the position in the member row.
    if (viewerID == clan.info.factiondata().createrid()) {
        for (FactionMemberMsg& request : *info.mutable_joinrequestlist()) {
            fillPlayer(save, request);
        }
    } else {
        info.clear_joinrequestlist();
    }
    return info;
}

// Lists the players as the rows stand now, so someone about to be removed is included only if this
// is called before the removal.
std::vector<std::int64_t> clanAudience(const Clan& clan) {
    std::vector<std::int64_t> players;
    for (const FactionMemberMsg& member : clan.info.memberdata()) {
        players.push_back(member.playerid());
    }
    for (const FactionMemberMsg& request : clan.info.joinrequestlist()) {
        players.push_back(request.playerid());
    }
    return players;
}

void pushClanState(Exchange& exchange, const std::vector<std::int64_t>& players) {
    PlayerSave& save = exchange.state.save;
    const std::int64_t own = ownPlayerID(save);
    // Without a role, or when the change does not concern the save's player, nothing is pushed.
    if (own == 0 || std::ranges::find(players, own) == players.end()) {
        return;
    }
    // Runs before the clan is looked up and copied, so the push carries whatever this call changes
    // in the save.
    standOwnClanBosses(save, nowSeconds());
    asynInfo push;
    const Clan* clan = clanOf(save, own);
    // factionID is the player's own scalar, which the push of the scalars reads from the save.
    save.playerinfo->set_factionid(clan ? clan->id() : 0);
    if (clan) {
        *push.mutable_factioninfo() = clanInfoFor(save, *clan, own);
    } else {
        // Calling the mutable accessor marks the message as present though empty; without it the
        // push would have no factioninfo at all.
        push.mutable_factioninfo();
    }
    pushChanges(exchange, push);
}

// The 32-bit FNV-1a hash: each byte is XORed in before the multiplication, which wraps modulo
// 2^32. The order of the bytes matters, and empty input returns the starting value.
std::uint32_t clanPictureSum(std::string_view bytes) {
    std::uint32_t sum = 2166136261U;
    for (const char byte : bytes) {
        sum = (sum ^ static_cast<unsigned char>(byte)) * 16777619U;
    }
    return sum;
}

void pushClanPicture(Exchange& exchange) {
    const Clan* clan = clanOf(exchange.state.save, ownPlayerID(exchange.state.save));
    if (clan == nullptr || clan->icon.empty()) {
        return;
    }
    factionIconresponse picture;
    // Computed from the same bytes that are sent as data, so sum and picture match.
    picture.set_icon(clanPictureSum(clan->icon));
    picture.set_data(clan->icon);
    exchange.push("factionIconresponse", picture);
}

} // namespace loopback
