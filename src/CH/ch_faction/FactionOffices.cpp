/*
 * Decides clan permissions purely from positions, with no state of its own.
 */
#include "CH/ch_faction/FactionOffices.h"

MemberActions ch_getMemberActions(Enum_factionPositionType viewer, bool ownRow,
                                  Enum_factionPositionType row) {
    using enum Enum_factionPositionType;
    // Comes first because one's own row offers only dissolving or leaving, whatever the position.
    if (ownRow) {
        return viewer == creater ? MemberActions{.dissolve = true} : MemberActions{.leave = true};
    }
    switch (viewer) {
    case creater:
        return row != creater ? MemberActions{.appoint = true, .expel = true} : MemberActions{};
    case elder:
        // An elder viewing another elder, the deputy or the founder therefore gets no action.
        return MemberActions{.expel = row == people};
    case deputyCreater:
    case people:
        break;
    }
    return {};
}

bool ch_canAnswerJoinRequest(Enum_factionPositionType position) {
    return position == Enum_factionPositionType::creater;
}

bool ch_canEditNotice(Enum_factionPositionType position) {
    return position != Enum_factionPositionType::people;
}
