#pragma once

// What the loopback server makes of its player: the record push and the battle's side.

#include "common/logic/battle/BattleInputs.h"
#include "tools/gameServer/SaveFile.h"

#include <cstdint>
#include <optional>

#include <battle.pb.h>
#include <playerinfo.pb.h>

namespace loopback {

// "asynInfo" with the player's scalars, lead wash records and formation levels, heroes and
// items.
asynInfo recordPush(const PlayerSave& save);

// The line-up is the heroes with a position (1 to 6); the player's level is the lead hero's
// (the first lead hero of the line-up), else the highest of the line-up.
BattlePlayer battlePlayerOf(const PlayerSave& save);

// The level-up the exp brings the line-up's first lead hero by the player's exp table, its
// stamina and vigour those of the save; nothing without a lead or a level passed.
std::optional<LeadUpLevelMsg> leadLevelUp(const PlayerSave& save, std::int64_t exp);

} // namespace loopback
