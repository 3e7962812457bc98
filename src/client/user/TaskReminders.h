#pragma once

// What waits to be claimed among the player's tasks: the hub's task button and the task
// page's tab dots light by the same rules.

#include "common/logic/base/PlayerState.h"

// The record in g_User of the daily category, or the normal one for any other.
const TaskRecord& taskRecordOf(int category);

// The task on which some channels give nothing to claim.
inline constexpr int kTaskBindAccount = 2601;

// True on the channels where kTaskBindAccount is neither shown nor counted.
bool skipsBindAccountTask();

// Some daily or normal task (by category) has reached its target and is not claimed yet;
// prerequisites and the channel's showing rule are not looked at.
bool hasReadyTask(int category);

// Some system task waits with its reward.
bool hasWaitingSystemTask();
