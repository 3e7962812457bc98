#include "common/base/Convert.h"
#include "common/logic/battle/Battle.h"
#include "common/logic/battle/BattleEntity.h"
#include "common/logic/battle/BattleEnums.h"
#include "common/logic/battle/BattleField.h"

#include <algorithm>

// The order of draws is the order of the steps here: per effect the target rule's draws,
// then per target its success roll and, for an instant attack that passes, the hit, critical
// and block rolls; anything a target's resolution sets off (death skills) draws at that
// moment, nested. The server runs the same casts: do not reorder.

void clsBattleEntity::doSkill(const SkillRow* skill) {
    if (skill == nullptr) {
        return;
    }
    CastScratch& cast = battle->beginCast(skill->id);
    bool killed = false;
    for (std::size_t i = 0; i < skill->effects.size(); ++i) {
        if (!skill->effects[i]) {
            break; // resolution stops at the first absent effect
        }
        const SkillEffect& effect = *skill->effects[i];
        const int index = static_cast<int>(i) + 1;
        // Special effects (1000 and up) are not part of the rules: no group, no draw, no change.
        if (effect.type >= kSpecialEffectType) {
            continue;
        }
        SkillGroup& group = cast.openGroup(index);
        // The candidates are fixed when the effect starts: one that dies before its turn is
        // still rolled and resolved.
        getTargets(effect.target, effect, cast.candidates);
        for (clsBattleEntity* target : cast.candidates) {
            TargetResult entry;
            entry.pos = target->pos;
            const int roll = battle->drawRate();
            if (effect.successRate >= roll) {
                if (effect.flySpeed != 0) {
                    shoot(*skill, effect, index, *target, entry);
                } else {
                    fillPbTarget(effect, *target, entry);
                }
                if (target->isDead() && effect.type == static_cast<int>(Enum_Type::AddToAtk)) {
                    killed = true;
                }
            } else if (effect.type == static_cast<int>(Enum_Type::Buff)) {
                entry.hit = true;
            }
            group.targets.push_back(entry);
            fillSpecialTarget(group, effect, *target, entry);
        }
        if (!group.targets.empty()) {
            cast.commitGroup();
        }
    }
    // Actions set off while the skill resolved (deaths, their buff removals) are already in
    // the queue; the skill's own action follows them.
    battle->pushSkill(BattleActionKind::skill, pos, cast);
    battle->endCast();
    // A kill by an AddToAtk effect earns the follow-up, unless nobody is left to hit or the
    // caster itself is dead (a dead unit casts nothing but its death skill).
    if (killed && !isAllEnemyDead() && !isDead()) {
        cd = 0;
        doSkill(battle->followUpSkill());
    }
}

void clsBattleEntity::shoot(const SkillRow& skill, const SkillEffect& effect, int index,
                            const clsBattleEntity& target, TargetResult& entry) {
    const double flight = effect.flySpeed * cellDistance(pos, target.pos);
    double arrival = battle->now() + flight;
    if (skill.effect_info > 0 && skill.type == 1) {
        arrival += 800;
    }
    arrival += effect.harm.empty() ? 0 : effect.harm.front();
    battle->addBullets({pos, target.pos, &effect, &skill, index, arrival});
    entry.delay = flight;
}

void clsBattleEntity::fillSpecialTarget(SkillGroup& group, const SkillEffect& effect,
                                        const clsBattleEntity& target, const TargetResult& entry) {
    const auto kind = static_cast<Enum_Type>(effect.type);
    if (kind == Enum_Type::Strike) {
        const int behind = cellBehind(target.pos);
        if (behind != 0 && entry.hit == true) {
            if (clsBattleEntity* unit = battle->getEntity(behind)) {
                hitExtra(group, *unit, entry.damage.value_or(0) * effect.argA / 10000);
            }
        }
    } else if (kind == Enum_Type::Spurting) {
        // The splash follows a resolved entry, a miss included (each neighbour then loses 1);
        // an entry that was not resolved (failed roll, projectile in flight) splashes nothing.
        if (!entry.damage) {
            return;
        }
        for (int cell : neighbours(target.pos)) {
            if (clsBattleEntity* unit = battle->getEntity(cell)) {
                hitExtra(group, *unit, *entry.damage * effect.argA / 10000);
            }
        }
    }
}

void clsBattleEntity::hitExtra(SkillGroup& group, clsBattleEntity& unit, double damage) {
    TargetResult extra;
    extra.pos = unit.pos;
    extra.hit = true;
    extra.damage = toint(std::max(1.0, damage));
    totalDamage += *extra.damage;
    unit.reduceHP(*extra.damage);
    extra.dead = unit.isDead();
    group.targets.push_back(extra);
}
