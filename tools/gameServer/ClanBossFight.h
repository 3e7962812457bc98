#pragma once

// The clan boss's battles as the server runs them with the shared rules: the enemies of a boss
// freshly set up, and one attack on what is left of it, whose damage is the hit points it
// took. A boss row the rules cannot build raises BattleSetupError.

#include "common/logic/battle/Battle.h"
#include "common/logic/battle/BattleInputs.h"
#include "common/logic/define/Enums.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace loopback {

struct ClanBossCell {
    int position = 0;
    double hp = 0;
    double maxHp = 0;

    friend bool operator==(const ClanBossCell&, const ClanBossCell&) = default;
};

struct ClanBossFight {
    Enum_Result result = Enum_Result::Lost;
    // The cells after the fight, in the order of the ones before.
    std::vector<ClanBossCell> after;
    double harm = 0;
    std::vector<HeroDamage> heroHarm;
};

// The cells of the record's enemies of a boss ({hp, maxHp} in cell order, as the clan push
// carries them): the row's occupied cells of its first wave, one entry each; an entry missing
// counts as beaten.
std::vector<ClanBossCell> clanBossCells(int bossId, const std::vector<std::pair<double, double>>& npcs);

// The boss's enemies at full hit points, by cell.
std::vector<ClanBossCell> freshClanBoss(const BattlePlayer& player, int bossId);
// The attack of that seed on the boss's cells as they stand.
ClanBossFight fightClanBoss(const BattlePlayer& player, int bossId, const std::vector<ClanBossCell>& before,
                            std::int64_t seed);

} // namespace loopback
