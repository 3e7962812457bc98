#include "common/base/Convert.h"
#include "common/logic/battle/Battle.h"
#include "common/logic/battle/BattleEntity.h"
#include "common/logic/battle/BattleEnums.h"
#include "common/logic/config/GameData.h"

#include <utility>

void clsBattleEntity::reduceHP(double amount) {
    // A unit dies once: more damage to a dead unit changes nothing and never runs its death
    // skill again (a death skill reflected onto its dead caster would otherwise recurse).
    if (isDead()) {
        return;
    }
    state.set(FvField::hp, clamp(0, maxHp(), hp() - amount));
    if (hp() <= 0) {
        die();
    }
}

void clsBattleEntity::addHP(double amount) {
    if (isDead()) {
        return;
    }
    state.set(FvField::hp, clamp(0, maxHp(), hp() + amount));
}

void clsBattleEntity::die() {
    doSkill(deadSkill); // with its buffs still in force
    std::vector<HeldBuff> held = std::exchange(buff, {});
    for (const HeldBuff& entry : held) {
        removeBuff(*entry.data);
    }
    if (!held.empty()) {
        battle->halosOf(isHero).erase(haloKey);
    }
}

bool clsBattleEntity::addBuff(int buffId) {
    if (isDead()) {
        return false;
    }
    const BuffRow* row = g_buffDataConfig.find(buffId);
    if (row == nullptr || row->fightingValue == nullptr) {
        return false;
    }
    const FightingValue& record = row->fightingValue->value;
    if ((flagBits(state.get(FvField::ImmuneFlags)) & flagBits(record.get(FvField::flags))) != 0) {
        return false;
    }
    for (HeldBuff& held : buff) {
        if (held.data->id == buffId) {
            held.remaining = row->duration;
            return true;
        }
        if (held.data->type == row->type && held.data->priority > row->priority) {
            return false;
        }
    }
    buff.push_back({row, row->duration});
    state = fightingValue_add(state, record);
    if ((flagBits(record.get(FvField::flags)) & kFlagCharm) != 0) {
        cd = state.get(FvField::speed);
    }
    return true;
}

void clsBattleEntity::removeBuff(const BuffRow& row) {
    battle->pushBuffRemoval(pos, row.id);
    if (row.fightingValue == nullptr) {
        return;
    }
    const FightingValue& record = row.fightingValue->value;
    const bool wasAlive = !isDead();
    const double hpBefore = hp();
    const double hpCarried = record.get(FvField::hp);
    state = fightingValue_sub(state, record);
    if (hpCarried == 0 || !state.has(FvField::hp)) {
        return;
    }
    if (!wasAlive) {
        state.set(FvField::hp, hpBefore); // the dead stay at 0
    } else if (hpCarried > 0) {
        // Hit points a buff carried go like any other loss: limited, and deadly at 0.
        state.set(FvField::hp, hpBefore);
        reduceHP(hpCarried);
    }
}
