/*
 * Fills the hero side of a battle from a line-up: each entry becomes a unit whose state is either
 * computed from its row, level and the player's bonuses or taken from a saved record. Halos are
 * gathered in heroHalos_ while the units are built and added to them only when the whole side
 * stands. The states put in battleRecord_ are therefore from before the halos, so a replay can
 * collect and add them again without counting them twice.
 */
#include "common/base/Convert.h"
#include "common/logic/base/EquipAddition.h"
#include "common/logic/base/HeroMatch.h"
#include "common/logic/battle/Battle.h"
#include "common/logic/battle/BattleSetupError.h"
#include "common/logic/battle/UnitRecipe.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "common/logic/group/Growth.h"
#include "common/logic/rules/Matrix.h"

#include <algorithm>
#include <string>

namespace {

// Gives null both for an entry without an id, such as a story partner, and for a hero with no list
// in the map. The result points into the map, so it lives only as long as the player's data.
template <class Entry>
const std::vector<Entry>* worn(const std::map<int, std::vector<Entry>>& byHero,
                               const std::optional<int>& heroId) {
    if (!heroId) {
        return nullptr;
    }
    auto found = byHero.find(*heroId);
    return found != byHero.end() ? &found->second : nullptr;
}

// A hero's state from its row, level, the player's bonuses and its items.
FightingValue buildHeroState(const HeroRow& row, const LineupEntry& entry, const BattlePlayer& player,
                             const FightingValue& formation, HaloTable& halos) {
    FightingValue state = fightingValue_add(row.fightingValue->value, heroGroup(row, entry.level));
    // Kept from before matches, formation, lead bonus and items, as the reference
    // foldHeroPercentages gets next to the finished state.
    const FightingValue base = state;
    for (int matchId : row.matchs) {
        if (isMatchHeroActive(matchId, &player.herocollection)) {
            if (const HeroMatchRow* match = g_heroMatchDataConfig.find(matchId)) {
                state = fightingValue_add(state, match->fightingValue->value);
            }
        }
    }
    state = fightingValue_add(state, formation);
    if (isLeadHero(row.id)) {
        const LeadClassAttribute& lead = player.leadClassAttribute;
        state.set(FvField::hp, toint(state.get(FvField::hp) + lead.hp));
        state.set(FvField::atk, toint(state.get(FvField::atk) + lead.atk));
        state.set(FvField::def, toint(state.get(FvField::def) + lead.def));
    }
    static const std::vector<EquipEntry> kNoEquipment;
    static const std::vector<TreasureEntry> kNoTreasures;
    const auto* equipment = worn(player.equipedList, entry.id);
    const auto* treasures = worn(player.treasuredList, entry.id);
    if (std::optional<FightingValue> items =
            getEquipAddition(equipment != nullptr ? *equipment : kNoEquipment,
                             treasures != nullptr ? *treasures : kNoTreasures)) {
        state = fightingValue_add(state, *items);
    }
    // The halo key is the hero's position, the same value initHero puts in haloKey, so die()
    // erases the right halo.
    applyPassives(state, row, halos, entry.postion);
    foldHeroPercentages(state, base);
    return state;
}

} // namespace

// Saved states are matched to the line-up by index, and an entry beyond their end is built from
// its row instead. They must not be battleRecord_'s own herosStates, which is emptied first.
void clsBattle::initHero(const std::vector<LineupEntry>& lineup, const BattlePlayer& player,
                         const std::vector<SavedHeroState>* savedStates) {
    battleRecord_.herosStates.clear();
    heros_.clear();
    // Only the hero cells are cleared; cells 1 to kSideCells belong to the enemies. A hero at
    // position 2 stands in cell kSideCells + 2.
    for (int cell = kSideCells + 1; cell <= kCellCount; ++cell) {
        cells_[static_cast<std::size_t>(cell)].reset();
    }
    const FightingValue formation = ch_getMatrixServer(player.heroMatrix);
    for (std::size_t key = 0; key < lineup.size(); ++key) {
        const LineupEntry& entry = lineup[key];
        if (entry.postion < 1 || entry.postion > kSideCells) {
            throw BattleSetupError("hero position " + std::to_string(entry.postion) + " is off the field");
        }
        const int cell = entry.postion + kSideCells;
        if (cells_[static_cast<std::size_t>(cell)]) {
            throw BattleSetupError("two heroes at position " + std::to_string(entry.postion));
        }
        const HeroRow* row = &requireHero(entry.type);
        clsBattleEntity& unit = placeUnit(cell, *row);
        unit.heroConfig = row;
        const SavedHeroState* saved =
            savedStates != nullptr && key < savedStates->size() ? &(*savedStates)[key] : nullptr;
        if (saved != nullptr) {
            // The saved state is taken as it is; its side's halos are collected again, so a
            // replay fights with the same halo bonuses as the battle it replays.
            unit.state = saved->state;
            collectHalos(*row, heroHalos_, entry.postion);
        } else {
            unit.state = buildHeroState(*row, entry, player, formation, heroHalos_);
        }
        startCountdownAndRage(unit);
        // onTick asks for ultimates only for automatic units, so a battle kind that wants
        // automatic heroes must switch them after this, as the world boss does.
        unit.isAuto = false;
        unit.postion = entry.postion;
        unit.isHero = true;
        unit.type = entry.type;
        unit.haloKey = entry.postion;
        heros_.push(&unit);
        if (!isReplay_) {
            battleRecord_.herosStates.push_back({unit.state, entry.type, entry.postion});
        }
        fillMissingRuntimeFields(unit.state);
    }
    std::sort(heros_.begin(), heros_.end(),
              [](const clsBattleEntity* a, const clsBattleEntity* b) { return a->postion < b->postion; });
    // Waits for the loop to finish, so the first hero built also gets the halo of the last one.
    addHalos(heroHalos_, heros_);
    battleRecord_.seed = seed_;
}
