#pragma once

// A clan as the loopback server keeps it in the save ("clans", docs/protocol.md); Clans.h
// holds what the answers do with clans.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <playerinfo.pb.h>

namespace loopback {

// One donation as the contribution hall's ticker shows it: when, who, and the text.
struct ClanDonation {
    std::int64_t time = 0;
    std::int64_t playerID = 0;
    std::string content;
};

// Damage a member dealt to one of the clan's bosses.
struct ClanBossHarm {
    int bossID = 0;
    std::int64_t playerID = 0;
    double harm = 0;
};

struct Clan {
    // factionData (its factionID this clan's id; memberCount follows memberData), memberData
    // (playerID, position, joinTime, totalContribution, lastLoginTime; names, levels, fighting
    // power and roles are the players' own and are filled in by clanInfoFor), joinRequestList
    // (playerIDs), bossInfo, bossAwardRecord and bossAllAwardRecord.
    FactionInfoMsg info;
    // The picture's bytes (empty: the default picture).
    std::string icon;
    // The day (whole days since 1970, UTC) todayContribution and the chest claims count.
    std::int64_t contributionDay = 0;
    // Daily chests claimed today, by player id.
    std::map<std::int64_t, int> chestClaims;
    // The latest donations, newest first (at most kClanDonationsKept).
    std::vector<ClanDonation> donations;
    std::vector<ClanBossHarm> bossHarms;

    std::int64_t id() const { return info.factiondata().factionid(); }
};

constexpr std::size_t kClanDonationsKept = 5;
// A clan picture's bytes at most; a bigger one is refused.
constexpr std::size_t kClanIconMaxBytes = 64 * 1024;

// The save's "clans": the first problem, naming its key, or nothing when they read.
std::optional<std::string> readClans(const std::string& text, std::vector<Clan>& into);
std::string clansText(const std::vector<Clan>& clans);

} // namespace loopback
