/*
 * Handles the client's requests for ranking boards, another player's card, a new name and a new
 * avatar. Each handler first decodes its request and stops there if that fails. For most boards
 * the other players and the save's own player become rows of one shape, which are sorted by the
 * board's figure and pushed before the plain response. Only the rename changes the save; the
 * others read it or send data straight back. addRankHandlers ties the handlers to their message
 * names.
 */
#include "common/logic/define/Constants.h"
#include "tools/gameServer/Handlers.h"
#include "tools/gameServer/OtherPlayers.h"
#include "tools/gameServer/PeerInput.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <login.pb.h>
#include <other.pb.h>
#include <rank.pb.h>

namespace loopback {

namespace {

constexpr int kQueryUnknownPlayer = 1;
constexpr std::size_t kIconMaxBytes = 1024 * 1024;

// One row carries the figures of several boards, so a single list can be sorted for whichever
// board is asked for.
struct Standing {
    std::int64_t id;
    std::string name;
    int level;
    int stars;
    int charm;
    int collection;
    int floor;
};

// As the battle's side has it: the line-up's first lead hero, else its highest level.
int ownLevel(const PlayerSave& save) {
    // Starting at 1 gives a player with an empty line-up level 1 instead of 0.
    int highest = 1;
    for (const HeroMsg& hero : save.heroes) {
        if (hero.postion() == 0) {
            continue;
        }
        if (isLeadHero(hero.type())) {
            // The first lead hero in the save's order ends the search, even if a partner seen
            // earlier has a higher level.
            return hero.level();
        }
        highest = std::max(highest, hero.level());
    }
    return highest;
}

std::vector<Standing> standings(const PlayerSave& save) {
    std::vector<Standing> all;
    for (const OtherPlayer& other : otherPlayers(save)) {
        all.push_back({other.playerID, other.name, other.level, other.checkpointStars, other.charm,
                       other.heroCollection, other.maxFloorLevel});
    }
    // The own player is added last, and the stable sort keeps that order, so on a tie the other
    // players stand ahead. A save without player info gives a list of the others alone.
    if (save.playerinfo) {
        const PlayerInfoMsg& own = *save.playerinfo;
        all.push_back({own.playerid(), own.name(), ownLevel(save), 0, own.charm(),
                       static_cast<int>(save.heroes.size()), own.maxfloorlevel()});
    }
    return all;
}

// The board's list, best first.
void fillBoard(google::protobuf::RepeatedPtrField<RankEntryMsg>& list, std::vector<Standing> all, int type) {
    // The row list is taken by value because it is sorted in place. A type without a case of its
    // own is ranked by level.
    const std::function<int(const Standing&)> value = [type](const Standing& each) {
        switch (type) {
        case VAR_RankType_Checkpoint:
            return each.stars;
        case VAR_RankType_Charm:
            return each.charm;
        case VAR_RankType_Collection:
            return each.collection;
        case VAR_RankType_FloorLevel:
            return each.floor;
        default:
            return each.level;
        }
    };
    // Rows with equal figures keep their order and still get ranks of their own: charms of 30, 50
    // and 30 put the 50 at rank 1 and the two 30s at ranks 2 and 3.
    std::ranges::stable_sort(all, std::greater{}, value);
    int rank = 1;
    for (const Standing& each : all) {
        RankEntryMsg& entry = *list.Add();
        entry.set_rank(rank++);
        entry.set_playerid(each.id);
        entry.set_playername(each.name);
        entry.set_level(each.level);
        // The level goes into every entry, but of the boards' figures only the one this board
        // ranks by is set.
        if (type == VAR_RankType_Checkpoint) {
            entry.set_checkpointstars(each.stars);
        } else if (type == VAR_RankType_Charm) {
            entry.set_charm(each.charm);
        } else if (type == VAR_RankType_Collection) {
            entry.set_herocollectioncount(each.collection);
        } else if (type == VAR_RankType_FloorLevel && each.floor > 0) {
            // A player who never climbed has no floor on the list.
            entry.set_floorlevel(each.floor);
        }
    }
}

// The board's list comes in the rankInfo push, before the answer; an unknown board pushes nothing.
void onRank(Exchange& exchange) {
    rankRequest request;
    if (!exchange.decode(request)) {
        return;
    }
    rankInfo info;
    const std::vector<Standing> all = standings(exchange.state.save);
    switch (request.type()) {
    case VAR_RankType_Checkpoint:
        fillBoard(*info.mutable_checkpointrank(), all, VAR_RankType_Checkpoint);
        break;
    case VAR_RankType_Charm:
        fillBoard(*info.mutable_charmrank(), all, VAR_RankType_Charm);
        break;
    case VAR_RankType_Collection:
        fillBoard(*info.mutable_collectionrank(), all, VAR_RankType_Collection);
        break;
    case VAR_RankType_FloorLevel:
        fillBoard(*info.mutable_floorrank(), all, VAR_RankType_FloorLevel);
        break;
    case VAR_RankType_PVPBattle:
        // The arena board doesn't use the rows above; its entries are built from the save by
        // fillArenaList.
        fillArenaList(*info.mutable_pvprank(), exchange.state.save);
        break;
    default:
        note("rankRequest: no board " + std::to_string(request.type()));
        break;
    }
    // An empty repeated field takes no bytes, so a board without entries is not pushed either.
    if (info.ByteSizeLong() > 0) {
        exchange.push("rankInfo", info);
    }
    rankResponse response;
    // The response reports success even for an unknown board, which shows only in the log.
    response.set_errorid(0);
    exchange.answer("rankResponse", response);
}

SimplePlayerDataMsg rivalCard(const OtherPlayer& rival) {
    SimplePlayerDataMsg card;
    card.set_playerid(rival.playerID);
    card.set_role(rival.role);
    card.set_name(rival.name);
    card.set_vip(rival.vip);
    card.set_charm(rival.charm);
    card.set_level(rival.level);
    // Other players' fighting strength is derived from their level, so level 23 shows 23000. The
    // level is widened first so that the product is computed in 64 bits.
    card.set_totalfighting(static_cast<std::int64_t>(rival.level) * 1000);
    for (const HeroMsg& hero : rival.lineup) {
        *card.add_heroinfo() = hero;
    }
    return card;
}

SimplePlayerDataMsg ownCard(const PlayerSave& save) {
    // The caller must have checked that the save has player info.
    const PlayerInfoMsg& own = *save.playerinfo;
    SimplePlayerDataMsg card;
    card.set_playerid(own.playerid());
    card.set_role(own.role());
    card.set_name(own.name());
    card.set_vip(own.vip());
    card.set_charm(own.charm());
    card.set_level(ownLevel(save));
    card.set_totalfighting(own.totalfighting());
    for (const HeroMsg& hero : save.heroes) {
        // The card shows the line-up only; heroes on the bench have position 0.
        if (hero.postion() != 0) {
            *card.add_heroinfo() = hero;
        }
    }
    return card;
}

void onQueryPlayer(Exchange& exchange) {
    queryPlayerRequest request;
    if (!exchange.decode(request)) {
        return;
    }
    queryPlayerResponse response;
    const PlayerSave& save = exchange.state.save;
    // Other players are searched first, so an id found among them is never taken for the own
    // player's.
    if (const OtherPlayer* rival = findOtherPlayer(save, request.playerid())) {
        *response.mutable_simpleplayerdata() = rivalCard(*rival);
        response.set_errorid(0);
    } else if (save.playerinfo && save.playerinfo->playerid() == request.playerid()) {
        *response.mutable_simpleplayerdata() = ownCard(save);
        response.set_errorid(0);
    } else {
        // The client still gets a response for an unknown id, with the error set and no card.
        response.set_errorid(kQueryUnknownPlayer);
    }
    exchange.answer("queryPlayerResponse", response);
}

// No answer of its own: an accepted name comes in the player-sync push. While the first
// rename is still open (bFirstChangedName) it is free, later ones cost 100 ingots.
void onRename(Exchange& exchange) {
    renameRequest request;
    if (!exchange.decode(request) || !exchange.state.save.playerinfo) {
        return;
    }
    PlayerInfoMsg& own = *exchange.state.save.playerinfo;
    const std::string& name = request.newname();
    // The current name is refused like a bad one, so a rename that changes nothing neither costs
    // ingots nor uses up the free change.
    if (!isAcceptableName(name) || name == own.name()) {
        note("renameRequest: the name " + escaped(name) + " is refused");
        pushTip(exchange, kTipBadText);
        return;
    }
    // This is read before the flag is cleared below, since both the check of the balance and the
    // payment depend on it.
    const bool isFree = own.bfirstchangedname();
    // A balance equal to the cost is enough and leaves 0. Too small a balance is logged without a
    // tip, and nothing has been changed by then.
    if (!isFree && own.gem() < VAR_CHANGENAME_COST) {
        note("renameRequest: not enough ingots");
        return;
    }
    own.set_name(name);
    if (!isFree) {
        own.set_gem(own.gem() - VAR_CHANGENAME_COST);
    }
    own.set_bfirstchangedname(false);
    asynInfo sync;
    // The push holds only the three fields a rename can touch, taken from the save after the
    // change. The balance goes along even when the rename was free.
    sync.mutable_playerinfo()->set_name(own.name());
    sync.mutable_playerinfo()->set_gem(own.gem());
    sync.mutable_playerinfo()->set_bfirstchangedname(false);
    exchange.push("asynInfo", sync);
}

// The picture goes back as the player's avatar; an empty or oversized one is dropped.
void onUploadIcon(Exchange& exchange) {
    uploadIcon request;
    if (!exchange.decode(request)) {
        return;
    }
    // A picture of exactly 1048576 bytes is still taken; one byte more is refused. The refusal
    // goes to the log, and the client is sent nothing.
    if (request.data().empty() || request.data().size() > kIconMaxBytes) {
        note("uploadIcon: the picture is refused (" + std::to_string(request.data().size()) + " bytes)");
        return;
    }
    responseIcon icon;
    icon.set_data(request.data());
    // The bytes go back as they came, and the save is not touched, so this handler keeps no copy
    // of the picture.
    exchange.push("responseIcon", icon);
}

} // namespace

void addRankHandlers(HandlerTable& table) {
    table.insert({
        {"rankRequest", {true, onRank}},
        {"queryPlayerRequest", {true, onQueryPlayer}},
        {"renameRequest",
         {true, onRename,
          [](Exchange& e) {
              // The rename has no response message of its own, so this extra function uses the
              // same tip that onRename sends for a refused name.
              pushTip(e, kTipBadText);
          }}},
        {"uploadIcon", {true, onUploadIcon}},
    });
}

} // namespace loopback
