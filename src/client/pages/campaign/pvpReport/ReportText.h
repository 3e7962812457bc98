#pragma once

// What a battle report row says: the player's side and outcome, the sentence (colour markup,
// the other party's name escaped, since players write names), the relative time and the order
// of the list.

#include "client/user/SeenReports.h"
#include "client/utils/richtext/ColorMarkup.h"

#include <string>
#include <vector>

#include <playerinfo.pb.h>

// The player was attacked (the report's `targetID` is the player's id).
bool playerDefended(const clsUser& user, const BattleReportMsg& report);
// From the player's side: as attacker `result` 1 is a win, as defender `result` 2.
bool playerWon(const clsUser& user, const BattleReportMsg& report);
// The row's sentence for the kind.
ColorMarkup reportSentence(const clsUser& user, ReportKind kind, const BattleReportMsg& report);
// "N秒前", "N分钟前", "N小时前" or "N天前" for `elapsed` seconds, each unit rounded up; a
// date ahead of the clock reads as 0 seconds.
std::string reportAgo(double elapsed);
// Oldest first by date (absent as 0), ties by the defender's id, then as they came.
void sortReports(std::vector<BattleReportMsg>& reports);
