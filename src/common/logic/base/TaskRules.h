#pragma once

// Task progress and completion. A task is ready to claim when its current value reaches the
// target and it is not complete yet.

#include "common/logic/base/PlayerState.h"
#include "common/logic/config/Rows.h"

#include <optional>

struct TaskProgress {
    double target = 0;
    double current = 0;

    friend bool operator==(const TaskProgress&, const TaskProgress&) = default;
};

// (target, current) of a daily or normal task; nothing for another category or an unknown
// condition kind. `player` answers the normal tasks' questions; without one the level and
// star kinds count 0 and the others count as not done.
std::optional<TaskProgress> getTaskProgress(const TaskRow& task, const TaskRecord& record,
                                            const TaskPlayer* player);

// True when the task's progress has reached its target; false when it has no progress.
bool isTaskReached(const TaskRow& task, const TaskRecord& record, const TaskPlayer* player);

// True when the record lists the task as complete.
bool isTaskComplete(int taskId, const TaskRecord& record);

// True when the task has no prerequisite or the record lists its prerequisite as complete.
bool isPrerequisiteMet(const TaskRow& task, const TaskRecord& record);

// The first task (in table order) whose condition parameter equals `parameter`, or nothing.
std::optional<int> getTaskIdFromCondition(int parameter);
