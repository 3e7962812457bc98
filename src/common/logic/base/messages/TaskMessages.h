#pragma once

// The daily task record as the player-sync push carries it, read into the record the task
// rules take; the client's player record and the loopback server's claim check read it alike.

#include "common/logic/base/PlayerState.h"

#include <playerinfo.pb.h>

TaskRecord dailyTaskRecordOf(const DailyTaskRecordMsg& message);
