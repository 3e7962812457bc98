#include "common/logic/battle/Battle.h"
#include "common/logic/battle/BattleEntity.h"
#include "common/logic/battle/BattleEnums.h"
#include "common/logic/battle/BattleNumbers.h"
#include "platform/host/core/Log.h"

#include <algorithm>

namespace {

// The poison strikes once more than this has passed since it last struck or began.
constexpr double kPoisonInterval = 2000;

} // namespace

clsBattleEntity::clsBattleEntity(int cell, clsBattle& owner) : pos(cell), battle(&owner) {}

const UnitColumns* clsBattleEntity::configData() const {
    if (heroConfig != nullptr) {
        return heroConfig;
    }
    return npcConfig;
}

std::uint64_t clsBattleEntity::flags() const {
    return flagBits(state.get(FvField::flags));
}

bool clsBattleEntity::isDisableSp() const {
    return (flags() & (kFlagNoAction | kFlagNoUltimate | kFlagCharm)) != 0;
}

bool clsBattleEntity::isDisableAll() const {
    return (flags() & (kFlagNoAction | kFlagCharm)) != 0;
}

bool clsBattleEntity::isDisableBeHeal() const {
    return (flags() & kFlagHealBlock) != 0;
}

bool clsBattleEntity::isAllEnemyDead() const {
    return isHero ? battle->isAllEnemyDead() : battle->isAllHeroDead();
}

void clsBattleEntity::onTick(double dt) {
    if (isDead()) {
        return;
    }
    if (bornSkill != nullptr && !bornSkillSpent) {
        bornSkillSpent = true;
        doSkill(bornSkill);
        return; // the birth skill takes the whole first tick
    }
    // Reset to the speed rather than advanced by it: with 100 ms ticks the interval is the
    // speed rounded up to a multiple of 100.
    cd = toint(cd - dt);
    if (cd <= 0) {
        const std::uint64_t status = flags();
        if ((status & kFlagCharm) != 0) {
            castCharmAttack();
        } else if ((status & (kFlagNoAction | kFlagCharm)) == 0) {
            normalAtk();
            cd = state.get(FvField::speed);
        }
    }
    // A unit killed by its own attack (reflection) does nothing more: no rage, no request,
    // and above all no poison tick that would make it die a second time.
    if (isDead()) {
        return;
    }
    sp = std::min(kFullRage, sp + rageGain(dt));
    if (sp == kFullRage && isAuto && !isDisableSp()) {
        battle->askForUltimate(pos);
    }
    if (!buff.empty()) {
        tickBuffs(dt);
        if (isDead()) {
            return;
        }
    }
    if (poisonSince || state.get(FvField::poisoning) > 0) {
        tickPoison();
    }
}

double clsBattleEntity::rageGain(double dt) {
    // floor(powerSpeed x dt / 1000), computed again only when one of them changed.
    const double powerSpeed = state.get(FvField::powerSpeed);
    if (powerSpeed != rageRate_.powerSpeed || dt != rageRate_.dt) {
        rageRate_ = {powerSpeed, dt, toint(powerSpeed * dt / 1000)};
    }
    return rageRate_.gain;
}

void clsBattleEntity::castCharmAttack() {
    doSkill(battle->charmSkill());
    cd = state.get(FvField::speed);
    removeCharmBuffs();
}

void clsBattleEntity::removeCharmBuffs() {
    for (std::size_t i = 0; i < buff.size();) {
        const BuffRow* row = buff[i].data;
        if (row->fightingValue == nullptr ||
            (flagBits(row->fightingValue->value.get(FvField::flags)) & kFlagCharm) == 0) {
            ++i;
            continue;
        }
        buff.erase(buff.begin() + static_cast<std::ptrdiff_t>(i));
        removeBuff(*row);
        if (isDead()) {
            return; // the death rule has taken the rest
        }
    }
}

void clsBattleEntity::tickBuffs(double dt) {
    for (std::size_t i = 0; i < buff.size();) {
        HeldBuff& held = buff[i];
        held.remaining = toint(std::max(0.0, held.remaining - dt));
        if (held.remaining != 0) {
            ++i;
            continue;
        }
        const BuffRow* row = held.data;
        buff.erase(buff.begin() + static_cast<std::ptrdiff_t>(i));
        removeBuff(*row);
        if (isDead()) {
            return;
        }
    }
}

void clsBattleEntity::tickPoison() {
    const double poisoning = state.get(FvField::poisoning);
    if (poisoning <= 0) {
        poisonSince.reset();
        return;
    }
    const double clock = battle->now();
    if (!poisonSince) {
        poisonSince = clock;
    }
    if (clock - *poisonSince <= kPoisonInterval) {
        return;
    }
    const double loss = std::max(1.0, std::min(toint(hp() * poisoning / 10000), hp()));
    reduceHP(loss);
    battle->pushPoisoning(pos, loss);
    poisonSince = clock;
}

void clsBattleEntity::normalAtk() {
    double roll = battle->drawRate();
    if (normalSkills != nullptr) {
        for (const NormalSkill& pair : *normalSkills) {
            if (roll <= pair.weight) {
                doSkill(pair.skill);
                return;
            }
            roll = toint(roll - pair.weight);
        }
    }
    host::logLine("错误...........普通攻击随机");
}

bool clsBattleEntity::canCastUltimate() const {
    return !isDead() && !isDisableSp() && sp >= kFullRage;
}

bool clsBattleEntity::spAtk() {
    if (isDisableSp()) {
        return false;
    }
    // A dead unit casts nothing, whoever asked: the client and the server follow this one
    // rule, so a hero that asked and died in the same tick is neither cast nor claimed.
    if (isDead()) {
        return false;
    }
    if (sp >= kFullRage) {
        doSkill(activeSkill);
        sp = 0;
        if (isHero && battle->recordsPresses()) {
            battle->pushSptAtkOpt({pos, battle->now()});
        }
    }
    return true;
}
