/*
 * Builds the clan boss's cells and measures what one attack takes off them. clanBossCells pairs
 * hit points with the boss row's occupied cells, freshClanBoss reads full ones off a battle that
 * is set up but not run, and fightClanBoss runs a seeded battle from given cells and compares
 * before with after. No state is kept here between calls, so the caller must carry the cells
 * forward.
 */
#include "tools/gameServer/ClanBossFight.h"

#include "common/logic/battle/PvFbBattle.h"
#include "common/logic/config/GameData.h"

#include <algorithm>

namespace loopback {

namespace {

std::vector<FactionBossEntry> entriesOf(const std::vector<ClanBossCell>& cells) {
    std::vector<FactionBossEntry> entries;
    for (const ClanBossCell& cell : cells) {
        entries.push_back({cell.position, cell.hp, cell.maxHp});
    }
    return entries;
}

} // namespace

std::vector<ClanBossCell> clanBossCells(int bossId, const std::vector<std::pair<double, double>>& npcs) {
    std::vector<ClanBossCell> cells;
    const FactionBossRow* row = g_factionBossConfig.find(bossId);
    if (row == nullptr || row->npcs.empty()) {
        return cells;
    }
    const std::vector<int>& wave = row->npcs.front();
    for (std::size_t k = 0; k < wave.size(); ++k) {
        if (wave[k] == 0) {
            continue;
        }
        // Pairs follow the count of occupied cells, not the position: a wave of {7, 0, 9} gives
        // npcs[0] to position 1 and npcs[1] to position 3.
        const std::size_t index = cells.size();
        const auto [hp, maxHp] = index < npcs.size() ? npcs[index] : std::pair<double, double>{0, 0};
        cells.push_back({static_cast<int>(k) + 1, hp, maxHp});
    }
    return cells;
}

std::vector<ClanBossCell> freshClanBoss(const BattlePlayer& player, int bossId) {
    clsPvFbBattle battle;
    battle.S_init(player, 0, {}, bossId);
    std::vector<ClanBossCell> cells;
    for (const clsBattleEntity* enemy : battle.enemys()) {
        cells.push_back({enemy->pos, enemy->maxHp(), enemy->maxHp()});
    }
    // Ordering by position matches the order clanBossCells yields.
    std::ranges::sort(cells, {}, &ClanBossCell::position);
    return cells;
}

ClanBossFight fightClanBoss(const BattlePlayer& player, int bossId, const std::vector<ClanBossCell>& before,
                            std::int64_t seed) {
    clsPvFbBattle battle;
    battle.S_init(player, static_cast<double>(seed), entriesOf(before), bossId);
    const FactionBossOutcome outcome = battle.S_Check();
    ClanBossFight fight;
    fight.result = outcome.result;
    for (const ClanBossCell& cell : before) {
        ClanBossCell left = cell;
        // A cell beaten before the fight stood empty; one the fight built keeps what is left.
        const auto found = std::ranges::find(outcome.enemies, cell.position, &FactionBossEntry::position);
        if (found != outcome.enemies.end() && found->hp) {
            // The clamp keeps harm from going negative: 300 before and 120 left adds 180. cell.hp
            // must be at least 0, or the bounds cross.
            left.hp = std::clamp(*found->hp, 0.0, cell.hp);
        }
        fight.harm += cell.hp - left.hp;
        fight.after.push_back(left);
    }
    fight.heroHarm = battle.getHeroDamage();
    return fight;
}

} // namespace loopback
