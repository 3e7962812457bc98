#pragma once

// What the team view draws: a team in display order and the data its partners' attributes and
// gear come from. The own view reads it from the player record; another player's view from
// what it was given, with nothing of the viewer's in it.

#include "client/user/UserEntries.h"
#include "common/logic/base/PlayerState.h"
#include "common/logic/battle/BattleInputs.h"
#include "common/logic/rules/Matrix.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct TeamView {
    std::vector<const OwnedHero*> team;
    // The leader's level, which opens the positions; 0 when unknown.
    int level = 0;
    std::int64_t totalfighting = 0;
    // Partner id -> slot (equipment) or category (treasures) -> the piece worn.
    std::map<InstanceId, std::map<int, const OwnedEquipment*>> equipedList;
    std::map<InstanceId, std::map<int, const OwnedTreasure*>> treasuredList;
    HeroCollection collection;
    std::vector<HeroMatrixLevel> heroMatrix;
    // Shown for the lead partner in place of the viewer's name.
    std::optional<std::string> leadName;
    LeadClassAttribute leadClassAttribute;
};

// The player's own team and gear.
TeamView ownTeamView();
