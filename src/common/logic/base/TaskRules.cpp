/*
 * Answers how far a task has come and whether it may be claimed. getTaskProgress() reads the kind,
 * target and parameter from the task's condition list, then takes the current value from a daily
 * counter or from normalTaskCurrent(), depending on the category. isTaskReached() compares the two
 * numbers, while isTaskComplete() and isPrerequisiteMet() look only at the list of completed ids,
 * so a caller combines them to decide on a claim.
 */
#include "common/logic/base/TaskRules.h"

#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"

#include <algorithm>
#include <array>

namespace {

// The daily counter of each condition kind 1 to 12.
constexpr std::array<double TaskRecord::*, 12> kDailyCounters = {
    &TaskRecord::normalBattle, &TaskRecord::eliteBattle,     &TaskRecord::snatch,
    &TaskRecord::pveBattle,    &TaskRecord::goldConvert,     &TaskRecord::gemRecruit,
    &TaskRecord::decompose,    &TaskRecord::strengthen,      &TaskRecord::rechargeMonth,
    &TaskRecord::expelPiXiu,   &TaskRecord::gainTreasureExp, &TaskRecord::gainExpDan,
};

// Lists may be shorter than three entries; what is absent reads as 0.
int conditionAt(const TaskRow& task, std::size_t i) {
    return i < task.condition.size() ? task.condition[i] : 0;
}

std::optional<double> normalTaskCurrent(int kind, double target, int parameter, const TaskRecord& record,
                                        const TaskPlayer* player) {
    // Yes-or-no conditions report the full target or 0, so the comparison in isTaskReached() holds
    // for a target of any size above 0.
    auto done = [&](bool condition) {
        return condition ? target : 0;
    };
    switch (kind) {
    case 1:
        return player != nullptr ? player->level() : 0;
    case 2: {
        std::optional<int> lead = player != nullptr ? player->leadHeroType() : std::nullopt;
        const HeroRow* hero = lead ? g_heroConfig.find(*lead) : nullptr;
        return hero != nullptr ? hero->star : 0;
    }
    case 3:
        return done(std::find(record.checkpoint.begin(), record.checkpoint.end(), parameter) !=
                    record.checkpoint.end());
    case 4:
        return done(player != nullptr && player->hasCollected(parameter));
    case 5:
        // Unlike the kinds that use done(), this one and the next report 1 or 0, so a target above
        // 1 is never reached.
        return player != nullptr && player->firstRecharge() ? 1 : 0;
    case 6:
        return player != nullptr && player->isBoundAccount() ? 1 : 0;
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<TaskProgress> getTaskProgress(const TaskRow& task, const TaskRecord& record,
                                            const TaskPlayer* player) {
    int kind = conditionAt(task, 0);
    double target = conditionAt(task, 1);
    // Stays empty when no rule matches, which keeps an unknown condition apart from a progress of
    // 0.
    std::optional<double> current;
    if (task.category == VAR_Task_Category_Daily) {
        // Kinds count from 1 and the array from 0, so kind 3 reads entry 2, snatch. The range test
        // guards the index.
        if (kind >= 1 && kind <= static_cast<int>(kDailyCounters.size())) {
            current = record.*kDailyCounters[static_cast<std::size_t>(kind - 1)];
        }
    } else if (task.category == VAR_Task_Category_Noraml) {
        current = normalTaskCurrent(kind, target, conditionAt(task, 2), record, player);
    }
    if (!current) {
        return std::nullopt;
    }
    return TaskProgress{target, *current};
}

bool isTaskReached(const TaskRow& task, const TaskRecord& record, const TaskPlayer* player) {
    const std::optional<TaskProgress> progress = getTaskProgress(task, record, player);
    // A target of 0 is reached at once, provided that the task has a progress at all.
    return progress && progress->target <= progress->current;
}

bool isTaskComplete(int taskId, const TaskRecord& record) {
    return std::find(record.complete.begin(), record.complete.end(), taskId) != record.complete.end();
}

bool isPrerequisiteMet(const TaskRow& task, const TaskRecord& record) {
    return task.prepositionID == 0 || isTaskComplete(task.prepositionID, record);
}

std::optional<int> getTaskIdFromCondition(int parameter) {
    for (const TaskRow& task : g_taskDataConfig) {
        // Only the third entry is compared, whatever the category or kind, so with a shared
        // parameter the earlier row wins.
        if (task.condition.size() >= 3 && task.condition[2] == parameter) {
            return task.id;
        }
    }
    return std::nullopt;
}
