// updateFaction: the clan's data and the player's own place in it.

#include "client/user/RecordReminders.h"
#include "client/user/User.h"
#include "common/logic/define/Tags.h"

namespace {

// Brings the clan part of the record up to date from one factioninfo message. factionMembers turns
// both member rows and join requests into the same entry type. updateFaction stores them with the
// clan data and boss lists, then finds the player's own row to set position and join time, so the
// member list must be stored before that search. The hub button and the clan home page are
// refreshed last.
std::vector<FactionMember> factionMembers(const google::protobuf::RepeatedPtrField<FactionMemberMsg>& rows) {
    std::vector<FactionMember> members;
    members.reserve(rows.size());
    for (const FactionMemberMsg& row : rows) {
        FactionMember& member = members.emplace_back();
        member.playerID = row.playerid();
        member.position = row.position();
        member.joinTime = row.jointime();
        member.playerName = row.playername();
        member.level = row.level();
        member.totalfighting = row.totalfighting();
        member.totalContribution = row.totalcontribution();
        // Left unset when not sent, so an unknown login time differs from a time of 0.
        if (row.has_lastlogintime()) {
            member.lastLoginTime = row.lastlogintime();
        }
        member.role = row.has_role() ? row.role() : 1;
    }
    return members;
}

} // namespace

void clsUser::updateFaction(const FactionInfoMsg& faction) {
    if (faction.has_factiondata()) {
        const FactionDataMsg& data = faction.factiondata();
        // The values follow the declaration order of FactionData. Reordering its fields without
        // changing this list would silently swap values of the same type.
        factionData = FactionData{data.curbosslevel(),   data.bosslevel(),
                                  data.createbosstime(), data.createrid(),
                                  data.level(),          data.name(),
                                  data.notice(),         data.membercount(),
                                  data.contribution(),   data.todaycontribution(),
                                  data.factionid()};
    }
    // Repeated fields carry no presence: each factioninfo brings the whole lists.
    memberData = factionMembers(faction.memberdata());
    joinRequestList = factionMembers(faction.joinrequestlist());
    bossInfo.emplace(faction.bossinfo().begin(), faction.bossinfo().end());
    bossAwardRecord.emplace(faction.bossawardrecord().begin(), faction.bossawardrecord().end());
    bossAllAwardRecord.emplace(faction.bossallawardrecord().begin(), faction.bossallawardrecord().end());

    // The search needs the player's own id; without it, position and join time keep their values.
    if (playerid) {
        for (const FactionMember& member : *memberData) {
            if (member.playerID == *playerid) {
                factionPosition = static_cast<Enum_factionPositionType>(member.position);
                joinFactionTime = member.joinTime;
                break;
            }
        }
    }
    if (RecordReminders* hub = hubReminders()) {
        hub->remindButton();
    }
    updatePage(kTagClanHomePage);
}
