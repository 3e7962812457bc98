/*
 * Supplies the other players from one of two lists: the save's own, or a static default list that
 * is built once and never changed. Every lookup goes through otherPlayers, whose const form only
 * reads, while the other form first copies the defaults into the save. Pointers from
 * findOtherPlayer lead into the list in use at that moment, so they must not be kept across a
 * change to it. Battle sides and arena lists are built anew from that data on each call.
 */
#include "tools/gameServer/OtherPlayers.h"

#include "common/logic/define/Constants.h"
#include "tools/gameServer/PlayerRecord.h"

#include <algorithm>
#include <optional>

namespace loopback {

namespace {

OtherPlayer defaultPlayer(std::int64_t id, const char* name, int role, int level, int stars, int charm,
                          int collection) {
    OtherPlayer player;
    player.playerID = id;
    player.name = name;
    player.role = role;
    player.level = level;
    player.charm = charm;
    player.checkpointStars = stars;
    player.heroCollection = collection;
    // The place follows from the id, 20003 giving 3, so a default player needs an id above 20000
    // to get a place of at least 1.
    player.arenaRank = static_cast<int>(id - 20000);
    std::int64_t heroId = 1;
    for (const auto& [type, position, star] :
         {std::array{50000, 1, 0}, std::array{10100, 3, 1}, std::array{10200, 4, 2}}) {
        HeroMsg& hero = player.lineup.emplace_back();
        hero.set_id(heroId++);
        hero.set_type(type);
        hero.set_postion(position);
        hero.set_level(level);
        hero.set_star(star);
    }
    return player;
}

} // namespace

const std::vector<OtherPlayer>& defaultOtherPlayers() {
    static const std::vector<OtherPlayer> players{
        defaultPlayer(20001, "紫霄真人", 1, 40, 96, 880, 42),
        defaultPlayer(20002, "碧落仙子", 2, 36, 81, 1250, 35),
        defaultPlayer(20003, "玄天剑客", 1, 31, 64, 420, 28),
        defaultPlayer(20004, "清虚道姑", 2, 22, 40, 300, 17),
        defaultPlayer(20005, "云游散修", 1, 12, 9, 60, 6),
    };
    return players;
}

const std::vector<OtherPlayer>& otherPlayers(const PlayerSave& save) {
    return save.otherPlayers ? *save.otherPlayers : defaultOtherPlayers();
}

// The constness of the save picks the overload, so even plain reading through a save that is not
// const stores the defaults in it.
std::vector<OtherPlayer>& otherPlayers(PlayerSave& save) {
    if (!save.otherPlayers) {
        save.otherPlayers = defaultOtherPlayers();
    }
    return *save.otherPlayers;
}

const OtherPlayer* findOtherPlayer(const PlayerSave& save, std::int64_t playerID) {
    const std::vector<OtherPlayer>& players = otherPlayers(save);
    const auto found = std::ranges::find(players, playerID, &OtherPlayer::playerID);
    return found != players.end() ? &*found : nullptr;
}

BattlePlayer battlePlayerOf(const OtherPlayer& player) {
    BattlePlayer side;
    std::optional<double> leadLevel;
    double highest = 0;
    for (const HeroMsg& hero : player.lineup) {
        // Heroes off the field, such as those at position 0, neither fight nor count towards the
        // level.
        if (hero.postion() < 1 || hero.postion() > 6) {
            continue;
        }
        const double level = hero.level();
        side.team.push_back(LineupEntry{static_cast<int>(hero.id()), hero.type(), hero.postion(), level});
        highest = std::max(highest, level);
        if (!leadLevel && isLeadHero(hero.type())) {
            leadLevel = level;
        }
    }
    // With a lead hero at 40 and a partner at 45 the level is 40; without the lead it is 45, and
    // with nobody placed 0.
    side.level = leadLevel.value_or(highest);
    return side;
}

int ownArenaRank(const PlayerSave& save) {
    if (save.arenaRank > 0) {
        return save.arenaRank;
    }
    // A stored place of 0 or less counts as none. Beside the five defaults the player then comes
    // sixth.
    int last = 0;
    for (const OtherPlayer& player : otherPlayers(save)) {
        last = std::max(last, player.arenaRank);
    }
    return last + 1;
}

void fillArenaList(google::protobuf::RepeatedPtrField<RankEntryMsg>& list, const PlayerSave& save) {
    for (const OtherPlayer& player : otherPlayers(save)) {
        RankEntryMsg& entry = *list.Add();
        entry.set_rank(player.arenaRank);
        entry.set_playerid(player.playerID);
        entry.set_playername(player.name);
        entry.set_level(player.level);
        entry.set_role(player.role);
    }
    if (save.playerinfo) {
        RankEntryMsg& entry = *list.Add();
        entry.set_rank(ownArenaRank(save));
        entry.set_playerid(save.playerinfo->playerid());
        entry.set_playername(save.playerinfo->name());
        entry.set_level(static_cast<int>(battlePlayerOf(save).level));
        if (save.playerinfo->has_role()) {
            entry.set_role(save.playerinfo->role());
        }
    }
    // The sort covers the whole list, and entries with equal places may come out in either order.
    std::ranges::sort(list, {}, &RankEntryMsg::rank);
}

} // namespace loopback
