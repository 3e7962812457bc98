#pragma once

// Who may do what to whom in a clan, by position. The member hall shows the buttons these
// rules allow, and the server refuses what they do not.

#include "common/logic/define/Enums.h"

// The actions a member row offers its viewer.
struct MemberActions {
    bool dissolve = false; // the founder's own row
    bool appoint = false;  // the appoint menu: make an elder, or remove from office
    bool expel = false;
    bool leave = false;

    friend bool operator==(const MemberActions&, const MemberActions&) = default;
};

// The founder dissolves on the own row and appoints and expels on every row but a founder's;
// an elder leaves, and expels ordinary members; every other member only leaves.
MemberActions ch_getMemberActions(Enum_factionPositionType viewer, bool ownRow, Enum_factionPositionType row);

// Whether a member of this position answers join requests: the founder alone, who is the one
// shown them.
bool ch_canAnswerJoinRequest(Enum_factionPositionType position);

// Whether a member of this position changes the clan notice: the founder, the deputy and elders.
bool ch_canEditNotice(Enum_factionPositionType position);
