/*
 * A report is known by its date alone, within the list of its kind. Reading copies that list out
 * of the account table of the local store into numbers, and the unseen checks compare report dates
 * with the copy. Marking builds a new list from the player record and the shown reports, replaces
 * the stored one and flushes. Both directions pass through isRemindedReport, so a report that is
 * not counted is neither reminded nor stored.
 */
#include "client/user/SeenReports.h"

#include "client/user/User.h"
#include "common/localRepository/LocalRepository.h"

#include <algorithm>
#include <string>

namespace {

const std::optional<std::vector<BattleReportMsg>>& recordList(const clsUser& user, ReportKind kind) {
    switch (kind) {
    case ReportKind::Rob:
        return user.robBattleRecord;
    case ReportKind::MineRob:
        return user.mineRobRecord;
    case ReportKind::Pvp:
        break;
    }
    return user.PvPBattleRecord;
}

// A missing account table or a missing list gives an empty result, which makes every counted
// report unseen. Entries that are not numbers are skipped.
std::vector<double> seenDates(ReportKind kind) {
    const Value account = g_localRepository.accountTable();
    const Value seen = account.isTable() ? account.get(std::string(seenReportKey(kind))) : Value();
    std::vector<double> dates;
    if (!seen.isTable()) {
        return dates;
    }
    // The stored list is indexed from 1, so the loop runs up to and including its length.
    for (std::size_t i = 1; i <= seen.asTable()->length(); ++i) {
        const Value date = seen.get(static_cast<double>(i));
        if (date.isNumber()) {
            dates.push_back(date.asNumber());
        }
    }
    return dates;
}

// Stored dates are doubles, so the report's date is converted before comparing, just as it is when
// written.
bool holds(const std::vector<double>& dates, const BattleReportMsg& report) {
    return std::find(dates.begin(), dates.end(), static_cast<double>(report.date())) != dates.end();
}

} // namespace

std::string_view seenReportKey(ReportKind kind) {
    switch (kind) {
    case ReportKind::Rob:
        return "RobRecordFlags";
    case ReportKind::MineRob:
        return "MineRobRecordFlags";
    case ReportKind::Pvp:
        break;
    }
    return "PvPRecordFlags";
}

// Without a known playerid no Pvp report counts, while those of the other two kinds always do.
bool isRemindedReport(const clsUser& user, ReportKind kind, const BattleReportMsg& report) {
    return kind != ReportKind::Pvp || (user.playerid && report.targetid() == *user.playerid);
}

bool isUnseenReport(const clsUser& user, ReportKind kind, const BattleReportMsg& report) {
    return isRemindedReport(user, kind, report) && !holds(seenDates(kind), report);
}

bool hasUnseenReport(const clsUser& user, ReportKind kind,
                     const std::optional<std::vector<BattleReportMsg>>& reports) {
    if (!reports) {
        return false;
    }
    // The list is read once for all reports; calling isUnseenReport in the loop would read the
    // store for each of them.
    const std::vector<double> seen = seenDates(kind);
    return std::any_of(reports->begin(), reports->end(), [&](const BattleReportMsg& report) {
        return isRemindedReport(user, kind, report) && !holds(seen, report);
    });
}

void markReportsSeen(const clsUser& user, ReportKind kind, const std::vector<BattleReportMsg>& shown) {
    const std::optional<std::vector<BattleReportMsg>>& record = recordList(user, kind);
    const bool fromRecord = record && !record->empty();
    // Starting empty drops dates whose reports have left the record, which keeps the list from
    // growing. With 10 and 20 stored, 20 and 30 in the record and 40 shown, the new list is 20,
    // 30, 40.
    std::vector<double> dates = fromRecord ? std::vector<double>{} : seenDates(kind);
    const auto add = [&](const std::vector<BattleReportMsg>& reports) {
        for (const BattleReportMsg& report : reports) {
            if (isRemindedReport(user, kind, report) && !holds(dates, report)) {
                dates.push_back(static_cast<double>(report.date()));
            }
        }
    };
    if (fromRecord) {
        add(*record);
    }
    add(shown);
    if (fromRecord || !shown.empty()) {
        Value account = g_localRepository.accountTable();
        // Without an account table there is nowhere to put the list, and the dates are not kept.
        if (account.isTable()) {
            std::vector<Value> list(dates.begin(), dates.end());
            account.set(std::string(seenReportKey(kind)), Value::list(list));
        }
    }
    g_localRepository.flush();
}
