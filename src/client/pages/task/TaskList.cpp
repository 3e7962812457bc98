/*
 * Answers the task page's questions about table rows by joining each row with the player's record
 * for its category and with g_User. Rows are handled as pointers into g_taskDataConfig, so
 * selecting and sorting copies no row. Nothing here stores state: progress, reached and claimed
 * are worked out anew on each call, and the page has to ask again after a record changes.
 */
#include "client/pages/task/TaskList.h"

#include "CH/services/RuleServices.h"
#include "client/user/ClientUser.h"
#include "client/user/TaskReminders.h"
#include "client/user/UserTaskPlayer.h"
#include "client/utils/Text.h"
#include "client/utils/game/GameGlobals.h"
#include "client/utils/icon/AwardShow.h"
#include "common/logic/base/MonthCard.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

constexpr int kMonthCardKind = 9;

// Only the account-binding task depends on the channel. With no channel set it is shown as well.
bool shownOnChannel(const TaskRow& row) {
    if (row.id != kTaskBindAccount || !g_appChannel) {
        return true;
    }
    return *g_appChannel == "appstore" || *g_appChannel == "Dovran";
}

bool isCurrency(Enum_LootType type) {
    return type == Enum_LootType::Soul || type == Enum_LootType::Gold || type == Enum_LootType::Gem ||
           type == Enum_LootType::Prestige;
}

// Rounds down, so progress is not overstated: 9.9 becomes "9".
std::string whole(double value) {
    return std::to_string(static_cast<long long>(std::floor(value)));
}

} // namespace

// The empty check has to come before condition[0] is read.
bool isMonthCardTask(const TaskRow& row) {
    return row.category == VAR_Task_Category_Daily && !row.condition.empty() &&
           row.condition[0] == kMonthCardKind;
}

std::optional<TaskProgress> taskProgressOf(const TaskRow& row) {
    const UserTaskPlayer player(g_User);
    return getTaskProgress(row, taskRecordOf(row.category), &player);
}

// Passes the row on to the three-argument overload, adding the category's record and a view of
// g_User.
bool isTaskReached(const TaskRow& row) {
    const UserTaskPlayer player(g_User);
    return isTaskReached(row, taskRecordOf(row.category), &player);
}

bool isTaskClaimed(const TaskRow& row) {
    return isTaskComplete(row.id, taskRecordOf(row.category));
}

TaskRows taskRowsOf(int category) {
    TaskRows rows;
    for (const TaskRow& row : g_taskDataConfig) {
        if (row.category == category) {
            rows.push_back(&row);
        }
    }
    return rows;
}

// Reorders the pointers in place; the table itself is untouched. The sorted rows are written back
// over the same vector, which has exactly as many entries as keyed.
void sortTaskRows(TaskRows& rows, int category) {
    const bool byGroup = category == VAR_Task_Category_Noraml;
    // Reached is computed once per row: the comparison must see one order throughout.
    std::vector<std::pair<bool, const TaskRow*>> keyed;
    for (const TaskRow* row : rows) {
        keyed.emplace_back(isTaskReached(*row), row);
    }
    std::ranges::sort(keyed, [byGroup](const auto& a, const auto& b) {
        // For daily rows the group is 0 on both sides, so subCategory drops out of the comparison.
        const int groupA = byGroup ? a.second->subCategory : 0;
        const int groupB = byGroup ? b.second->subCategory : 0;
        // Reached is negated because false sorts before true. A reached daily row with id 7 gives
        // (false, 0, 7) and comes before an unreached one with id 3, (true, 0, 3). The id settles
        // ties.
        return std::tuple(!a.first, groupA, a.second->id) < std::tuple(!b.first, groupB, b.second->id);
    });
    std::ranges::transform(keyed, rows.begin(), [](const auto& entry) { return entry.second; });
}

// The month-card task returns early, because its row also shows the days left after the day's
// claim.
bool isTaskListed(const TaskRow& row) {
    if (isMonthCardTask(row)) {
        return true;
    }
    const TaskRecord& record = taskRecordOf(row.category);
    return !isTaskComplete(row.id, record) && isPrerequisiteMet(row, record) && shownOnChannel(row);
}

std::string taskAwardText(const LootList& awards) {
    std::string text = "奖励:";
    for (std::size_t i = 0; i < awards.size(); ++i) {
        const LootTriple& award = awards[i];
        const AwardName name = awardName(award.type, award.id);
        // 500 of a currency A and 2 of an item B give "奖励:500A,2个B". Names flagged isNoUTF8 are
        // used as they are, the others go through toUTF8.
        text += (i == 0 ? "" : ",") + std::to_string(award.count) + (isCurrency(award.type) ? "" : "个") +
                (name.isNoUTF8 ? name.name : toUTF8(name.name));
    }
    return text;
}

std::string taskScheduleText(const TaskProgress& progress) {
    // Capped first and then rounded down: 12 of 10 shows "10/10", 7.8 of 10 shows "7/10".
    return "完成度:" + whole(std::min(progress.current, progress.target)) + "/" + whole(progress.target);
}

std::string monthCardScheduleText(bool claimed, int daysLeft) {
    // Only a negative number means no card; 0 days still gives the claimed or unclaimed text with
    // "0天".
    if (daysLeft < 0) {
        return "不是月卡状态";
    }
    return std::string(claimed ? "已领取，剩余" : "未领取，剩余") + std::to_string(daysLeft) + "天";
}

int monthCardDaysLeft() {
    // An unset end time is passed on as nothing instead of 0, so a missing card is not taken for
    // one that ended long ago.
    const std::optional<double> end =
        g_User.rechargeMonthCD ? std::optional<double>(static_cast<double>(*g_User.rechargeMonthCD))
                               : std::nullopt;
    return getMonthCardSurplusDay(end, getClientTime());
}
