#pragma once

// The steps of building a unit that the battle kinds share. The server builds the same
// units to check battles: keep the written order of every operation.

#include "common/logic/battle/BattleEntity.h"
#include "common/logic/battle/HaloTable.h"
#include "common/logic/config/Rows.h"
#include "common/logic/fightingValue/FightingValue.h"

// The rows a unit is built from; a missing row is a BattleSetupError naming the id.
const HeroRow& requireHero(int type);
const NpcRow& requireNpc(int npcId);

// Adds the row's Passivity records to the state and stores its Halo records in the table
// under the key (a later halo of the same unit replaces an earlier one).
void applyPassives(FightingValue& state, const UnitColumns& row, HaloTable& halos, int haloKey);
// Only the Halo part of applyPassives.
void collectHalos(const UnitColumns& row, HaloTable& halos, int haloKey);

// Folds the percentage bonuses into whole values. Heroes add hpPc of their base hit points
// (and keep hpPc); enemies scale their whole hit points by it. Both set maxHp.
void foldHeroPercentages(FightingValue& state, const FightingValue& base);
void foldEnemyPercentages(FightingValue& state, const FightingValue& base);

// The countdown and the gauge a unit starts with, from its state.
void startCountdownAndRage(clsBattleEntity& unit);

// Missing status fields become 0 and a missing maxHp becomes the hit points, so that buffs
// (which only change fields already present) work on every unit.
void fillMissingRuntimeFields(FightingValue& state);
