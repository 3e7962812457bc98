/*
 * Answers from g_User whether a reward waits. For daily and normal tasks it walks the config rows
 * of the category and tests each against that category's record; system tasks carry their own flag
 * and need no config.
 */
#include "client/user/TaskReminders.h"

#include "CH/services/RuleServices.h"
#include "client/user/ClientUser.h"
#include "client/user/UserTaskPlayer.h"
#include "common/logic/base/TaskRules.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "platform/bridge/SdkSettings.h"

#include <string>

const TaskRecord& taskRecordOf(int category) {
    return category == VAR_Task_Category_Daily ? g_User.dailyTaskRecord : g_User.experienceTaskRecord;
}

bool skipsBindAccountTask() {
    // While the channel is unknown the task is treated like any other.
    if (!g_appChannel) {
        return false;
    }
    const std::string& channel = *g_appChannel;
    return channel == "tb" || channel == "uc" || channel == "Baidu" || channel == "Qixiazi" ||
           channel == bridge::sdkSettings().aggregator.channel;
}

bool hasReadyTask(int category) {
    const UserTaskPlayer player(g_User);
    const TaskRecord& record = taskRecordOf(category);
    for (const TaskRow& row : g_taskDataConfig) {
        if (row.category != category) {
            continue;
        }
        if (category == VAR_Task_Category_Noraml && row.id == kTaskBindAccount && skipsBindAccountTask()) {
            continue;
        }
        // Reaching the target is not enough: a task already claimed is ruled out by the second
        // test, or its dot would stay lit.
        if (isTaskReached(row, record, &player) && !isTaskComplete(row.id, record)) {
            return true;
        }
    }
    return false;
}

bool hasWaitingSystemTask() {
    // An entry not marked complete is one whose reward still waits; an empty map gives false.
    for (const auto& [id, task] : g_User.systemTaskData) {
        if (!task.complete) {
            return true;
        }
    }
    return false;
}
