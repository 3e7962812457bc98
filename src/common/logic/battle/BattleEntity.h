#pragma once

// One unit of a battle: a hero or an enemy in one of the twelve cells, with its own tick
// (birth skill, attack countdown, charm, rage, buff timers, poison), its casts and the rules
// of losing and gaining hit points and holding buffs. Every draw a unit makes goes through
// its battle's generator, in the order the rules below make them.

#include "common/logic/battle/BattleAction.h"
#include "common/logic/config/Rows.h"
#include "common/logic/fightingValue/FightingValue.h"

#include <optional>
#include <vector>

class clsBattle;

struct HeldBuff {
    const BuffRow* data = nullptr;
    double remaining = 0; // ms
};

class clsBattleEntity {
public:
    clsBattleEntity(int cell, clsBattle& owner);

    int pos = 0; // the cell, 1 to 12
    clsBattle* battle = nullptr;
    FightingValue state; // with the run-time maxHp
    double sp = 0;       // rage, full at 10000
    double cd = 0;       // attack countdown in ms
    bool isAuto = false; // asks for its ultimate by itself when the gauge is full
    std::vector<HeldBuff> buff;
    double totalDamage = 0;
    const std::vector<NormalSkill>* normalSkills = nullptr;
    const SkillRow* activeSkill = nullptr;
    const SkillRow* bornSkill = nullptr;
    const SkillRow* deadSkill = nullptr;
    bool bornSkillSpent = false;
    // The row the unit was built from: a partner row or an npc row.
    const HeroRow* heroConfig = nullptr;
    const NpcRow* npcConfig = nullptr;
    int postion = 0; // line-up position: the cell for enemies, cell - 6 for heroes
    bool isHero = false;
    int type = 0; // partner type id of heroes and of line-up enemies
    // The key of the unit's halo in its side's table (a cell or a line-up position).
    int haloKey = 0;
    // When the poison last struck or began.
    std::optional<double> poisonSince;

    const UnitColumns* configData() const;

    void onTick(double dt);
    void normalAtk();
    // Casts the ultimate when the gauge is full; false when the unit may not.
    bool spAtk();
    // True when spAtk would cast now.
    bool canCastUltimate() const;
    void autoSpAtk(bool on) { isAuto = on; }

    // Skill resolution: casts the skill and pushes its action (nothing without a row).
    void doSkill(const SkillRow* skill);
    // The units an effect picks; the rules that pick at random draw here.
    void getTargets(int rule, const SkillEffect& effect, std::vector<clsBattleEntity*>& targets);
    // Resolves one effect on one target into its entry (hit, critical and block draws).
    void fillPbTarget(const SkillEffect& effect, clsBattleEntity& target, TargetResult& entry);
    // Appends the extra entries of a Strike or Spurting after the target's own entry.
    void fillSpecialTarget(SkillGroup& group, const SkillEffect& effect, const clsBattleEntity& target,
                           const TargetResult& entry);

    void reduceHP(double amount);
    void addHP(double amount);
    bool addBuff(int buffId);
    void removeBuff(const BuffRow& row);

    double hp() const { return state.get(FvField::hp); }
    double maxHp() const { return state.get(FvField::maxHp); }
    bool isDead() const { return hp() <= 0; }
    bool isSpFull() const { return sp >= 10000; }
    bool isDisableSp() const;
    bool isDisableAll() const;
    bool isDisableBeHeal() const;
    bool isAllEnemyDead() const;

private:
    struct RageRate {
        double powerSpeed = 0;
        double dt = 0;
        double gain = 0;
    };

    void die();
    double rageGain(double dt);
    void shoot(const SkillRow& skill, const SkillEffect& effect, int index, const clsBattleEntity& target,
               TargetResult& entry);
    void hitExtra(SkillGroup& group, clsBattleEntity& unit, double damage);
    void resolveAttack(FightingValue& attacker, const FightingValue& defender, clsBattleEntity& target,
                       TargetResult& entry);
    void tickBuffs(double dt);
    void tickPoison();
    void castCharmAttack();
    void removeCharmBuffs();
    std::uint64_t flags() const;

    RageRate rageRate_;
};
