/*
 * Reads clan rows and figures out of a given user's record, with an empty list or 0 where the
 * record has no data.
 */
#include "client/pages/clan/members/ClanMemberRows.h"
#include "client/user/User.h"

std::vector<ClanMemberRow> clanMemberRows(const clsUser& user) {
    std::vector<ClanMemberRow> rows;
    if (user.memberData) {
        for (const FactionMember& member : *user.memberData) {
            ClanMemberRow& row = rows.emplace_back();
            // Only the id and the position are filled in; other fields keep their defaults.
            row.playerID = member.playerID;
            row.position = member.position;
        }
    }
    return rows;
}

std::vector<ClanMemberRow> clanJoinRequestRows(const clsUser&) {
    return {};
}

std::string clanNotice(const clsUser&) {
    return {};
}

// Counts the listed members, not the count stored in the clan data.
int clanMemberCount(const clsUser& user) {
    return user.memberData ? static_cast<int>(user.memberData->size()) : 0;
}

int clanLevel(const clsUser& user) {
    return user.factionData ? user.factionData->level : 0;
}
