#pragma once

// The task records as the player-sync push carries them, read into the record the task rules
// take; the client's player record and the loopback server's claim check read them alike.

#include "common/logic/base/PlayerState.h"

#include <playerinfo.pb.h>

TaskRecord dailyTaskRecordOf(const DailyTaskRecordMsg& message);
// The normal record: the tasks claimed and the checkpoints that count.
TaskRecord experienceTaskRecordOf(const ExperienceTaskRecordMsg& message);
