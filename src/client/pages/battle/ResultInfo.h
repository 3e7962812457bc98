#pragma once

// The result record of a finished battle, built by the battle scene from the server's reply
// and read by the result pages. A field the reply did not hold counts as 0 or empty.

#include "client/pages/battle/LeadUpLevel.h"

#include <cstdint>
#include <optional>
#include <vector>

// The battle-kind tag of a result record; it picks the result page.
enum class BattleType {
    PVE = 1,  // campaign checkpoints and trials
    PVP = 2,  // robbing
    PVR = 3,  // arena
    PVB = 4,  // world boss
    PVX = 5,  // expel
    PVF = 6,  // tower floor
    PVM = 7,  // mine robbing
    PVFB = 8, // clan boss
};

struct ResultLoot {
    int type = 0;      // Enum_LootType
    int64_t value = 0; // the id
    int64_t count = 0;
};

struct HeroHarm {
    int64_t heroType = 0;
    int64_t harm = 0;
};

struct ResultInfo {
    std::optional<BattleType> type{}; // a missing type is taken as PVE
    std::optional<int> result{};      // Enum_Result; the expel record has none (not won)
    int stars = 0;
    int64_t exp = 0;
    int64_t gold = 0;
    int64_t prestige = 0;
    int64_t dragonGold = 0;
    int64_t contribution = 0;
    int64_t goldGain = 0;
    int64_t rockGain = 0;
    int64_t harm = 0;
    int oldRank = 0;
    int newRank = 0;
    std::optional<int64_t> fragmentType{}; // absent: nothing was robbed
    std::optional<int64_t> keeperID{};
    std::vector<int64_t> levelUPHero{};
    std::vector<ResultLoot> loots{};
    std::vector<HeroHarm> heroHarm{};
    std::optional<LeadUpLevel> leadUpLevel{};
};
