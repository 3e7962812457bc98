#pragma once

// The task page's rules over the rows of the task table: which rows have reached their
// target, the display order, which rows are listed, and the texts of a row.

#include "common/logic/base/TaskRules.h"
#include "common/logic/config/Rows.h"

#include <string>
#include <vector>

using TaskRows = std::vector<const TaskRow*>;

// The daily month-card task, listed claimed or not.
bool isMonthCardTask(const TaskRow& row);

// (target, current) of the row against its record in g_User; nothing for an unknown kind.
std::optional<TaskProgress> taskProgressOf(const TaskRow& row);
bool isTaskReached(const TaskRow& row);
bool isTaskClaimed(const TaskRow& row);

// The rows of the task table of the category, in table order.
TaskRows taskRowsOf(int category);

// Display order, from the top: reached rows first; inside each group the daily rows by id,
// the normal rows by subCategory and then id.
void sortTaskRows(TaskRows& rows, int category);

// Unclaimed, its prerequisite claimed and shown on this channel; or the month-card task.
bool isTaskListed(const TaskRow& row);

// "奖励:" and each award as count, "个" (not for the currencies), name, joined by ",".
std::string taskAwardText(const LootList& awards);
// "完成度:" current "/" target, the current capped at the target.
std::string taskScheduleText(const TaskProgress& progress);
// The month card's line: "未领取，剩余"/"已领取，剩余" days "天", or "不是月卡状态".
std::string monthCardScheduleText(bool claimed, int daysLeft);
// Days left on the month card by the server clock; -1 without one.
int monthCardDaysLeft();
