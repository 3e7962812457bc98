/*
 * Copies the two task messages field by field into the one TaskRecord type that the rules read.
 * The lists are copied too, so a record may outlive its message.
 */
#include "common/logic/base/messages/TaskMessages.h"

// The checkpoint list stays empty, as this message is read for counters and claims only.
TaskRecord dailyTaskRecordOf(const DailyTaskRecordMsg& message) {
    TaskRecord record;
    record.normalBattle = message.normalbattle();
    record.eliteBattle = message.elitebattle();
    record.snatch = message.snatch();
    record.pveBattle = message.pvebattle();
    record.goldConvert = message.goldconvert();
    record.gemRecruit = message.gemrecruit();
    record.decompose = message.decompose();
    record.strengthen = message.strengthen();
    record.rechargeMonth = message.rechargemonth();
    record.expelPiXiu = message.expelpixiu();
    record.gainTreasureExp = message.gaintreasureexp();
    record.gainExpDan = message.gainexpdan();
    record.complete.assign(message.complete().begin(), message.complete().end());
    return record;
}

// The daily counters keep their default of 0 here.
TaskRecord experienceTaskRecordOf(const ExperienceTaskRecordMsg& message) {
    TaskRecord record;
    record.complete.assign(message.complete().begin(), message.complete().end());
    record.checkpoint.assign(message.checkpoint().begin(), message.checkpoint().end());
    return record;
}
