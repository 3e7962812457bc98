#pragma once

// What a row of the clan's member hall shows, taken from a member or a join request of the
// player record, the order members are listed in and the last-login text.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ClanMemberRow {
    std::int64_t playerID = 0;
    std::string playerName;
    int level = 0;
    std::int64_t totalfighting = 0;
    std::int64_t totalContribution = 0;
    std::optional<std::int64_t> lastLoginTime; // seconds
    int position = 0;                          // Enum_factionPositionType; member rows
    std::optional<int> role;                   // 1 male lead hero, another value female
};

// Founder first (position ascending), then the higher level, then the lower player id.
void sortMemberRows(std::vector<ClanMemberRow>& rows);

// "今天" within a day of now (an absent time is now, a time ahead too), else the whole days
// passed and "天前" ("3天前").
std::string lastLoginText(std::optional<std::int64_t> lastLoginTime, double now);

class clsUser;

// The rows of the record's members and of its join requests (none without a list).
std::vector<ClanMemberRow> clanMemberRows(const clsUser& user);
std::vector<ClanMemberRow> clanJoinRequestRows(const clsUser& user);
// The clan's notice (empty without one), and its member count and level.
std::string clanNotice(const clsUser& user);
int clanMemberCount(const clsUser& user);
int clanLevel(const clsUser& user);
