#pragma once

// What the battle report popup asks of the competitive hub's pages. A page takes part by
// implementing the interface; the popup finds it by its tag.

// The arena page (kTagActivityPvPPage under the hub's layout root): while a pushed report list
// is shown, entering the page asks for no list.
class ArenaReportHost {
public:
    virtual ~ArenaReportHost() = default;
    virtual void setIsSendMsg(bool on) = 0;
};

// The competitive hub (kTagRodeoActionPage): its tab pages' report dots and its own tab dots.
class BattleRecordReminders {
public:
    virtual ~BattleRecordReminders() = default;
    virtual void remindBattleRecords() = 0;
};
