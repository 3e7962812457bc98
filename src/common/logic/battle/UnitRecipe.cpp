/*
 * Holds the shared steps that turn config rows into a unit's starting values. The require
 * functions look up a row or throw; applyPassives merges passive bonuses and files halos; the fold
 * functions turn percentage fields into whole values; the last two derive countdown, rage and
 * default fields. Callers keep a copy of the state from before the passives as the base for
 * folding, and start the countdown once the unit has its state.
 */
#include "common/logic/battle/UnitRecipe.h"

#include "common/base/Convert.h"
#include "common/logic/battle/BattleEnums.h"
#include "common/logic/battle/BattleSetupError.h"
#include "common/logic/config/GameData.h"

#include <limits>
#include <string>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

const SkillEffect* firstEffect(const SkillRow* skill) {
    // Points into the skill row itself, so the result is valid only as long as the row.
    return skill != nullptr && skill->effects[0] ? &*skill->effects[0] : nullptr;
}

void foldAttackAndDefence(FightingValue& state, const FightingValue& base) {
    // Percentages are in ten-thousandths of the base: attack 1100 with atkPc 2000 over a base of
    // 1000 gives 1100 + 200 = 1300. The clamp holds the added part at 0 or more, so a negative
    // percentage lowers nothing.
    state.set(FvField::atk,
              toint(state.get(FvField::atk) +
                    clamp(0, kInfinity, base.get(FvField::atk) * state.get(FvField::atkPc) / 10000)));
    state.set(FvField::def,
              toint(state.get(FvField::def) +
                    clamp(0, kInfinity, base.get(FvField::def) * state.get(FvField::defPc) / 10000)));
    // Cleared once folded in, so the same bonus cannot count again.
    state.set(FvField::atkPc, 0);
    state.set(FvField::defPc, 0);
}

} // namespace

const HeroRow& requireHero(int type) {
    const HeroRow* row = g_heroConfig.find(type);
    if (row == nullptr) {
        throw BattleSetupError(std::to_string(type));
    }
    return *row;
}

const NpcRow& requireNpc(int npcId) {
    const NpcRow* row = g_npcDataConfig.find(npcId);
    if (row == nullptr) {
        throw BattleSetupError(std::to_string(npcId));
    }
    return *row;
}

void applyPassives(FightingValue& state, const UnitColumns& row, HaloTable& halos, int haloKey) {
    for (const SkillRow* skill : row.passiveSkills) {
        // Only the first effect of a passive skill is looked at; further ones have no influence
        // here.
        const SkillEffect* effect = firstEffect(skill);
        if (effect == nullptr || effect->fightingValue == nullptr) {
            continue;
        }
        if (effect->type == static_cast<int>(Enum_Type::Passivity)) {
            state = fightingValue_add(state, effect->fightingValue->value);
        } else if (effect->type == static_cast<int>(Enum_Type::Halo)) {
            halos.set(haloKey, effect->fightingValue->value);
        }
    }
}

void collectHalos(const UnitColumns& row, HaloTable& halos, int haloKey) {
    for (const SkillRow* skill : row.passiveSkills) {
        const SkillEffect* effect = firstEffect(skill);
        if (effect != nullptr && effect->fightingValue != nullptr &&
            effect->type == static_cast<int>(Enum_Type::Halo)) {
            halos.set(haloKey, effect->fightingValue->value);
        }
    }
}

void foldHeroPercentages(FightingValue& state, const FightingValue& base) {
    // The bonus is taken from the base: 1100 hit points with hpPc 2000 over a base of 1000 give
    // 1300.
    const double hp = toint(state.get(FvField::hp) +
                            clamp(0, kInfinity, base.get(FvField::hp) * state.get(FvField::hpPc) / 10000));
    state.set(FvField::hp, hp);
    state.set(FvField::maxHp, hp);
    foldAttackAndDefence(state, base);
}

void foldEnemyPercentages(FightingValue& state, const FightingValue& base) {
    const double hp =
        toint(clamp(0, kInfinity, state.get(FvField::hp) * (10000 + state.get(FvField::hpPc)) / 10000));
    state.set(FvField::hp, hp);
    foldAttackAndDefence(state, base);
    state.set(FvField::maxHp, hp);
}

void startCountdownAndRage(clsBattleEntity& unit) {
    // A speed of 5000 starts the countdown at 2000.
    unit.cd = toint(unit.state.get(FvField::speed) - 3000);
    unit.sp = unit.state.get(FvField::power);
}

void fillMissingRuntimeFields(FightingValue& state) {
    for (FvField field : {FvField::flags, FvField::ImmuneFlags, FvField::poisoning}) {
        if (!state.has(field)) {
            state.set(field, 0);
        }
    }
    // Copies the hit points as they stand, so call this after the last change to them; a maximum
    // already present is kept.
    if (!state.has(FvField::maxHp)) {
        state.set(FvField::maxHp, state.get(FvField::hp));
    }
}
