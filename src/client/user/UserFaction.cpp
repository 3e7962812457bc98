// updateFaction: the clan's data and the player's own place in it.

#include "client/user/RecordReminders.h"
#include "client/user/User.h"
#include "common/logic/define/Tags.h"

void clsUser::updateFaction(const FactionInfoMsg& faction) {
    if (faction.has_factiondata()) {
        const FactionDataMsg& data = faction.factiondata();
        factionData = FactionData{data.curbosslevel(), data.bosslevel(), data.createbosstime(),
                                  data.createrid(),    data.level(),     data.name()};
    }
    // Repeated fields carry no presence: each factioninfo brings the whole lists.
    std::vector<FactionMember> members;
    for (const FactionMemberMsg& member : faction.memberdata()) {
        members.push_back({member.playerid(), member.position(), member.jointime()});
    }
    memberData = std::move(members);
    joinRequestList.emplace(faction.joinrequestlist().begin(), faction.joinrequestlist().end());
    bossInfo.emplace(faction.bossinfo().begin(), faction.bossinfo().end());
    bossAwardRecord.emplace(faction.bossawardrecord().begin(), faction.bossawardrecord().end());
    bossAllAwardRecord.emplace(faction.bossallawardrecord().begin(), faction.bossallawardrecord().end());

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
