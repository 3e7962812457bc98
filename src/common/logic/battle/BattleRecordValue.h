#pragma once

// The battle record as the local store keeps it: a record with `seed`, `herosStates`,
// `actions`, `spAtkOpts` and the kind's own field, in the shapes the presentation plays.

#include "common/base/Value.h"
#include "common/logic/battle/BattleRecord.h"

#include <optional>

Value battleRecordToValue(const BattleRecord& record);
// What a replay needs of a stored record (the actions are left out: a replay makes its own).
// Nothing, with a log line, for a value that is not a battle record.
std::optional<BattleRecord> battleRecordFromValue(const Value& value);
