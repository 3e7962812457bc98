#pragma once

// The battle reports the player has seen: one list of report dates per kind in the account's
// table of the local store. The report popup writes them when it is filled; the reminder rules
// (the hub's red dots) and the popup's replay buttons read them through isUnseenReport, so both
// follow one rule: a report is unseen until its date is in the list, and a player who has never
// opened the reports (no list yet) has seen none.

#include <optional>
#include <string_view>
#include <vector>

#include <playerinfo.pb.h>

class clsUser;

// The report popup's kinds (its constructor argument).
enum class ReportKind : int { Pvp = 1, Rob = 2, MineRob = 3 };

// The account table's key of the kind ("PvPRecordFlags", "RobRecordFlags", "MineRobRecordFlags").
std::string_view seenReportKey(ReportKind kind);
// Whether the kind's reminder counts the report: of the arena's, only attacks on the player.
bool isRemindedReport(const clsUser& user, ReportKind kind, const BattleReportMsg& report);
// A counted report whose date is not in the kind's seen list.
bool isUnseenReport(const clsUser& user, ReportKind kind, const BattleReportMsg& report);
// Some report of the list is unseen; false for an absent or empty list.
bool hasUnseenReport(const clsUser& user, ReportKind kind,
                     const std::optional<std::vector<BattleReportMsg>>& reports);

// The kind's list becomes the dates of the counted reports of the player record's list, then
// those of `shown` not among them (a pushed list the record does not hold), in list order. With
// no record list the dates already seen stay, and the shown ones are added. Nothing to write
// leaves the list as it was. The store is flushed either way.
void markReportsSeen(const clsUser& user, ReportKind kind, const std::vector<BattleReportMsg>& shown);
