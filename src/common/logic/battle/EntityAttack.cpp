/*
 * Works out what one skill effect does to one target: an attack, a heal or a buff. The caster's
 * attributes are first combined with the effect's own and any lost-health bonus, then attacks go
 * through the rolls and the damage formula, while heals and buffs are applied directly without a
 * roll here. The outcome is applied to both units and also written into the entry, which becomes
 * part of the cast's action.
 */
#include "common/base/Convert.h"
#include "common/logic/battle/Battle.h"
#include "common/logic/battle/BattleEntity.h"
#include "common/logic/battle/BattleEnums.h"
#include "common/logic/battle/BattleNumbers.h"

#include <algorithm>
#include <cmath>

// The server computes the same numbers to check a battle: keep the written order of every
// operation below and its constants.

namespace {

// The attack bonus of Bloodthirsty and Rage from a share of lost hit points. A zero divisor
// in the data gives no bonus rather than a NaN that would reach the hit points.
double lostShareBonus(double maxHp, double hp, double argA, double argB) {
    if (maxHp == 0 || argA == 0) {
        return 0;
    }
    // The share is in 1/10000. With maxHp 1000, hp 400, argA 200 and argB 5000, 6000 is lost and
    // 6000 / 200 * 100 gives 3000, under the cap argB, so the attack grows by 30%.
    const double lost = (maxHp - hp) * 10000 / maxHp;
    const double bonus = clamp(0, argB, lost / argA * 100);
    return std::isfinite(bonus) ? bonus : 0;
}

bool isAttackKind(int type) {
    // The enumeration has a fixed int type, so special effect numbers from 1000 up can be cast and
    // fall to the default.
    switch (static_cast<Enum_Type>(type)) {
    case Enum_Type::Atk:
    case Enum_Type::AddToAtk:
    case Enum_Type::Strike:
    case Enum_Type::Spurting:
    case Enum_Type::Omnislash:
    case Enum_Type::Bloodthirsty:
    case Enum_Type::Rage:
        return true;
    default:
        return false;
    }
}

} // namespace

void clsBattleEntity::fillPbTarget(const SkillEffect& effect, clsBattleEntity& target, TargetResult& entry) {
    // A copy, so the bonuses below count for this effect alone and leave the unit's own state as
    // it is.
    FightingValue attacker =
        effect.fightingValue != nullptr ? fightingValue_add(state, effect.fightingValue->value) : state;
    const FightingValue defender = target.state;
    entry.hit = false;
    entry.damage = 0;

    const auto kind = static_cast<Enum_Type>(effect.type);
    // Bloodthirsty grows with the target's lost hit points, Rage with the caster's own.
    if (kind == Enum_Type::Bloodthirsty) {
        const double bonus =
            lostShareBonus(defender.get(FvField::maxHp), defender.get(FvField::hp), effect.argA, effect.argB);
        attacker.set(FvField::atk, attacker.get(FvField::atk) * (10000 + bonus) / 10000);
    } else if (kind == Enum_Type::Rage) {
        const double bonus =
            lostShareBonus(attacker.get(FvField::maxHp), attacker.get(FvField::hp), effect.argA, effect.argB);
        attacker.set(FvField::atk, attacker.get(FvField::atk) * (10000 + bonus) / 10000);
    }

    if (isAttackKind(effect.type)) {
        resolveAttack(attacker, defender, target, entry);
    } else if (kind == Enum_Type::Heal) {
        // A target barred from healing still gains 1 and counts as hit.
        const double amount =
            target.isDisableBeHeal()
                ? 1
                : toint(attacker.get(FvField::atk) * (10000 + attacker.get(FvField::atkPc)) / 10000 *
                        (attacker.get(FvField::healAddition) + 10000) / 10000);
        target.addHP(amount);
        entry.hit = true;
        entry.heal = amount;
    } else if (kind == Enum_Type::Buff) {
        const int buffId = wholeInt(effect.argA);
        if (target.addBuff(buffId)) {
            entry.hit = true;
            entry.addbuffid = buffId;
        }
    }
    // Any other type applies nothing.
}

void clsBattleEntity::resolveAttack(FightingValue& a, const FightingValue& d, clsBattleEntity& target,
                                    TargetResult& entry) {
    using F = FvField;
    const int hitRoll = battle->drawRate();
    if (!(a.get(F::hit) - d.get(F::dodge) + 10000 >= hitRoll)) {
        return; // a miss draws nothing more
    }
    // Both rolls are drawn whatever they decide, so a hit takes three draws and a miss one.
    // Skipping or swapping one would shift every later draw of the battle.
    const int criticalRoll = battle->drawRate();
    const bool critical = a.get(F::critical) >= criticalRoll;
    const int blockRoll = battle->drawRate();
    const bool blocked = d.get(F::withstand) - a.get(F::anti_withstand) >= blockRoll;

    // Attack 1000 against defence 400 leaves 1000 - 300 = 700. A damageAddition of 1000 makes it
    // 770, a plain critical 1155 and a block 577.5, floored to 577.
    const double base = std::max(1.0, a.get(F::atk) * (10000 + a.get(F::atkPc)) / 10000 -
                                          d.get(F::def) * (10000 + d.get(F::defPc)) / 10000 * 0.75);
    double damage =
        std::max(1.0, base * (a.get(F::damageAddition) - d.get(F::damageReduction) + 10000) / 10000);
    if (critical) {
        damage = damage * clamp(1, 10, (15000 + a.get(F::criticalTimes) - d.get(F::anti_critiTimes)) / 10000);
    }
    if (blocked) {
        damage = std::max(1.0, damage * 0.5);
    }
    damage = toint(damage);
    const double drain = toint(std::max(0.0, damage * a.get(F::suckHp) / 10000));
    // Capped by the hit points the target had before this blow.
    const double reflection = toint(clamp(0, d.get(F::hp), damage * d.get(F::refelect) / 10000));

    entry.hit = true;
    entry.critical = critical;
    entry.withstand = blocked;
    entry.damage = damage;
    if (drain > 0) {
        entry.suck = drain;
        addHP(drain);
    }
    // The reflection lands before the target's own loss, so a caster it kills runs its death
    // skill first.
    if (reflection > 0) {
        entry.refelect = reflection;
        reduceHP(reflection);
        entry.refelectDead = isDead();
    }
    // Counts the full damage, even beyond what the target had left. The blow also lands when the
    // reflection has just killed the caster.
    totalDamage += damage;
    target.reduceHP(damage);
    entry.dead = target.isDead();
}
