// The clans of a player without one: the list, the search and the ranking, applying, founding
// (for silver or ingots, the shared rules' prices) and the clan picture.

#include "CH/ch_faction/FactionCosts.h"
#include "tools/gameServer/Clans.h"
#include "tools/gameServer/Handlers.h"
#include "tools/gameServer/PeerInput.h"

#include <algorithm>
#include <string_view>

#include <faction.pb.h>

namespace loopback {

namespace {

// Serves players looking for a clan, working on the clans held in the save. Listing and searching
// only read and build their rows through listEntry. Joining and founding first run a refusal
// function that returns a tip, or 0 when all is well, and change the save only on 0. Joining
// leaves a request in the clan for its members to answer, while founding takes the price and
// creates the clan at once.
constexpr int kTipNoGold = 100002;
constexpr int kTipNoGems = 100000;
constexpr int kTipInAClan = 600050;
constexpr int kTipNoSuchClan = 600051;
constexpr int kTipClanFull = 600052;
constexpr int kTipClanNameTaken = 600053;
constexpr int kTipBadPicture = 600054;

// Builds the row shared by the list and the search. The creator's name stays unset when
// founderName finds none. The contribution shown is what remains after level costs, so it can drop
// when the clan gains a level.
FactionListEntryMsg listEntry(const PlayerSave& save, const Clan& clan) {
    const FactionDataMsg& data = clan.info.factiondata();
    FactionListEntryMsg entry;
    entry.set_factionid(clan.id());
    entry.set_name(data.name());
    entry.set_level(data.level());
    entry.set_membercount(clan.info.memberdata_size());
    if (std::optional<std::string> founder = founderName(save, clan)) {
        entry.set_creatername(*founder);
    }
    entry.set_allcontribution(data.contribution());
    entry.set_totalfighting(clanFighting(save, clan));
    entry.set_notice(data.notice());
    return entry;
}

// Only members are collected. Applicants sit in joinrequestlist and are not included.
std::vector<std::int64_t> memberIDs(const Clan& clan) {
    std::vector<std::int64_t> members;
    for (const FactionMemberMsg& member : clan.info.memberdata()) {
        members.push_back(member.playerid());
    }
    return members;
}

// A PNG or a JPEG by its first bytes, within the cap.
bool isClanPicture(std::string_view bytes) {
    constexpr std::string_view kPng = "\x89PNG\r\n\x1a\n";
    constexpr std::string_view kJpeg = "\xFF\xD8\xFF";
    // A picture of exactly kClanIconMaxBytes passes. Empty bytes match neither prefix and fail.
    return bytes.size() <= kClanIconMaxBytes && (bytes.starts_with(kPng) || bytes.starts_with(kJpeg));
}

void onFactionList(Exchange& exchange) {
    factionListResponse response;
    for (const Clan& clan : exchange.state.save.clans) {
        *response.add_factioninfo() = listEntry(exchange.state.save, clan);
    }
    exchange.answer("factionListResponse", response);
}

// An empty name asks for the ranking and returns every clan; any other name returns the clans
// whose name contains it, byte for byte, so case matters. The search type tells the client which
// of the two it got.
void onSearchFaction(Exchange& exchange) {
    searchFactionRequest request;
    if (!exchange.decode(request)) {
        return;
    }
    searchFactionResponse response;
    const bool ranking = request.name().empty();
    response.set_searchtype(
        static_cast<int>(ranking ? Enum_factionRankType::rank : Enum_factionRankType::result));
    for (const Clan& clan : exchange.state.save.clans) {
        if (ranking || clan.info.factiondata().name().find(request.name()) != std::string::npos) {
            *response.add_factioninfo() = listEntry(exchange.state.save, clan);
        }
    }
    exchange.answer("searchFactionResponse", response);
}

// The first failed check decides the tip. Player info is tested before its id is used, and the
// clan pointer before it is read, so the order matters.
int joinRefusal(const PlayerSave& save, const Clan* clan) {
    if (!save.playerinfo) {
        return kTipNotNow;
    }
    if (clanOf(save, ownPlayerID(save)) != nullptr) {
        return kTipInAClan;
    }
    if (clan == nullptr) {
        return kTipNoSuchClan;
    }
    // A clan at its cap is full: with room for 20, the 20th member is in and the next applicant is
    // refused. The check is repeated when the request is accepted, since the clan may fill up in
    // between.
    if (clan->info.memberdata_size() >= ch_getFactionMemberCount(clan->info.factiondata().level())) {
        return kTipClanFull;
    }
    return 0;
}

void onJoinFaction(Exchange& exchange) {
    joinFactionRequest request;
    if (!exchange.decode(request)) {
        return;
    }
    PlayerSave& save = exchange.state.save;
    Clan* clan = findClan(save, request.factionid());
    joinFactionResponse response;
    response.set_errorid(joinRefusal(save, clan));
    if (response.errorid() != 0) {
        note("joinFactionRequest: clan " + std::to_string(request.factionid()) + " refused with " +
             std::to_string(response.errorid()));
        exchange.answer("joinFactionResponse", response);
        return;
    }
    const std::int64_t own = ownPlayerID(save);
    // Applying only adds a row here; the player becomes a member when agreeOrRejectRequest accepts
    // it.
    auto& requests = *clan->info.mutable_joinrequestlist();
    // Applying again changes nothing: the request stands.
    const bool applied =
        std::ranges::any_of(requests, [&](const FactionMemberMsg& row) { return row.playerid() == own; });
    if (!applied) {
        *requests.Add() = playerRow(save, own);
    }
    exchange.answer("joinFactionResponse", response);
    // A repeated application is answered as a success but pushes nothing, as the members already
    // have the row. The flag was set before the row was added, so it still tells the two cases
    // apart.
    if (!applied) {
        pushClanState(exchange, memberIDs(*clan));
    }
}

// Makes every check that onCreateFaction relies on, including that the price exists and can be
// paid, so nothing is taken from a player who is then refused.
int createRefusal(const PlayerSave& save, const createFactionRequest& request) {
    if (!save.playerinfo) {
        return kTipNotNow;
    }
    if (clanOf(save, ownPlayerID(save)) != nullptr) {
        return kTipInAClan;
    }
    if (!isAcceptableName(request.name())) {
        return kTipBadText;
    }
    // Only an exact match counts as taken; names that differ in case or by one character are
    // separate.
    if (std::ranges::any_of(
            save.clans, [&](const Clan& clan) { return clan.info.factiondata().name() == request.name(); })) {
        return kTipClanNameTaken;
    }
    // A picture is optional. One that is sent must pass, so a present but empty icon is refused.
    if (request.has_icon() && !isClanPicture(request.icon())) {
        return kTipBadPicture;
    }
    const auto kind = static_cast<Enum_createFactionType>(request.createtype());
    // A create type without a price in the shared rules gives no value and is refused here.
    const std::optional<int> price = ch_getCreateFactionCost(kind);
    if (!price) {
        return kTipNotNow;
    }
    const bool gold = kind == Enum_createFactionType::goldCost;
    // Having exactly the price is enough: at a price of 500, 500 gold passes and 499 gives the
    // gold tip.
    if ((gold ? save.playerinfo->gold() : save.playerinfo->gem()) < *price) {
        return gold ? kTipNoGold : kTipNoGems;
    }
    return 0;
}

void onCreateFaction(Exchange& exchange) {
    createFactionRequest request;
    if (!exchange.decode(request)) {
        return;
    }
    PlayerSave& save = exchange.state.save;
    createFactionResponse response;
    response.set_errorid(createRefusal(save, request));
    if (response.errorid() != 0) {
        note("createFactionRequest: " + escaped(request.name()) + " refused with " +
             std::to_string(response.errorid()));
        exchange.answer("createFactionResponse", response);
        return;
    }
    const auto kind = static_cast<Enum_createFactionType>(request.createtype());
    // The dereference relies on createRefusal having turned down types without a price.
    const int price = *ch_getCreateFactionCost(kind);
    PlayerInfoMsg& own = *save.playerinfo;
    if (kind == Enum_createFactionType::goldCost) {
        own.set_gold(own.gold() - price);
    } else {
        own.set_gem(own.gem() - price);
    }
    Clan& clan = foundClan(save, request.name(), request.notice(), ownPlayerID(save), nowSeconds());
    // Without a picture in the request this stores empty bytes.
    clan.icon = request.icon();
    pushClanState(exchange, {ownPlayerID(save)});
    pushClanPicture(exchange);
    exchange.answer("createFactionResponse", response);
}

} // namespace

void addClanEntryHandlers(HandlerTable& table) {
    // The list is requested under the name of its own answer. Its handler decodes no body, so no
    // answer for a bad one is registered.
    table.insert({"factionListResponse", {true, onFactionList}});
    table.insert({"searchFactionRequest", {true, onSearchFaction, [](Exchange& e) {
                                               answerTip<searchFactionResponse>(e, "searchFactionResponse");
                                           }}});
    table.insert({"joinFactionRequest", {true, onJoinFaction, [](Exchange& e) {
                                             answerTip<joinFactionResponse>(e, "joinFactionResponse");
                                         }}});
    table.insert({"createFactionRequest", {true, onCreateFaction, [](Exchange& e) {
                                               answerTip<createFactionResponse>(e, "createFactionResponse");
                                           }}});
}

} // namespace loopback
