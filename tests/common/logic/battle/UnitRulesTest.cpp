// The unit rules: damage and heal formulas, drain and reflection, deaths, buffs, rage,
// countdowns and poison, on hand-computable units.

#include "BattleTestBase.h"

namespace {

using test::BattleTestBase;
using test::Draw;
using test::rate;

class UnitRules : public BattleTestBase {
protected:
    // The first entry of the hero's first cast.
    const TargetResult& firstHit() {
        heroCasts = castsOf(7);
        return heroCasts.at(0).skill.groups.at(0).targets.at(0);
    }
    std::vector<BattleAction> heroCasts;
};

struct DamageCase {
    const char* name;
    double atk;
    double def;
    double critical; // with the scripted rolls of 1, any rate above 0 passes
    double withstand;
    double criticalTimes;
    double expected;
};

TEST_F(UnitRules, AttackDamageFollowsTheFormula) {
    const DamageCase cases[] = {
        {"plain", 1000, 400, 0, 0, 0, 700},
        {"critical", 1000, 400, 1, 0, 0, 1050},
        {"critical and blocked", 1000, 400, 1, 1, 0, 525},
        {"critical with a larger multiplier", 1000, 400, 1, 0, 5000, 1400},
        {"defence above attack", 100, 1000, 0, 0, 0, 1},
        {"blocked minimum", 100, 1000, 0, 1, 0, 1},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        world.record(1, {{FvField::hp, 10000},
                         {FvField::atk, c.atk},
                         {FvField::speed, 3000},
                         {FvField::critical, c.critical},
                         {FvField::criticalTimes, c.criticalTimes}});
        world.record(11, {{FvField::hp, 100000},
                          {FvField::def, c.def},
                          {FvField::withstand, c.withstand},
                          {FvField::speed, 100000}});
        start();
        ticks(1);
        const TargetResult& hit = firstHit();
        EXPECT_EQ(hit.hit, true);
        EXPECT_EQ(hit.damage, c.expected);
        EXPECT_EQ(hit.critical, c.critical > 0);
        EXPECT_EQ(hit.withstand, c.withstand > 0);
        EXPECT_EQ(unit(4).hp(), 100000 - c.expected);
    }
}

TEST_F(UnitRules, AHitDrawsHitCriticalAndBlockAMissOnlyItsHitRoll) {
    // weight, success, hit, critical, block
    start({rate(1), rate(1), rate(10000), rate(10000), rate(10000)});
    ticks(1);
    EXPECT_EQ(draws.made(), (std::vector<Draw>{rate(1), rate(1), rate(10000), rate(10000), rate(10000)}));
    EXPECT_EQ(firstHit().damage, 700); // hit 0 and dodge 0: every roll hits

    world.record(
        11, {{FvField::hp, 100000}, {FvField::def, 400}, {FvField::dodge, 5000}, {FvField::speed, 100000}});
    start({rate(1), rate(1), rate(5001)});
    ticks(1);
    EXPECT_EQ(draws.made(), (std::vector<Draw>{rate(1), rate(1), rate(5001)}));
    const TargetResult& miss = firstHit();
    EXPECT_EQ(miss.hit, false);
    EXPECT_EQ(miss.damage, 0);
    EXPECT_FALSE(miss.critical);
}

TEST_F(UnitRules, AFailedSuccessRollLeavesOnlyThePositionExceptForBuffs) {
    world.effect(kAttack, 1, Enum_Target::Sigle, Enum_Type::Atk).successRate = 5000;
    start({rate(1), rate(5001)});
    ticks(1);
    TargetResult onlyPos;
    onlyPos.pos = 4;
    EXPECT_EQ(firstHit(), onlyPos);
    EXPECT_EQ(draws.made().size(), 2u);

    world.record(2, {});
    world.buff(1, 1, 1, 3000, 2);
    SkillEffect& buff = world.effect(kAttack, 1, Enum_Target::Sigle, Enum_Type::Buff);
    buff.successRate = 5000;
    buff.argA = 1;
    start({rate(1), rate(5001)});
    ticks(1);
    EXPECT_EQ(firstHit().hit, true);
    EXPECT_FALSE(firstHit().addbuffid);
    EXPECT_TRUE(unit(4).buff.empty());
}

TEST_F(UnitRules, DrainAndReflectionAreCappedAndReflectionLandsFirst) {
    // The reflection kills the attacker: its death skill is pushed before the attack itself,
    // and the target still loses the whole damage.
    world.record(1,
                 {{FvField::hp, 100}, {FvField::atk, 1000}, {FvField::speed, 3000}, {FvField::suckHp, 5000}});
    world.record(11, {{FvField::hp, 600}, {FvField::refelect, 20000}, {FvField::speed, 100000}});
    world.effect(301, 1, Enum_Target::Self, Enum_Type::Heal);
    world.hero(kHero, 1, {.normal = {{kAttack, 10000}}, .dead = 301});
    start();
    ticks(1);
    const std::vector<BattleAction> all = actions();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].skill.id, 301);
    EXPECT_EQ(all[1].skill.id, kAttack);
    const TargetResult& hit = all[1].skill.groups.at(0).targets.at(0);
    EXPECT_EQ(hit.damage, 1000);
    EXPECT_EQ(hit.suck, 500);
    EXPECT_EQ(hit.refelect, 600); // limited to the target's 600 hit points before the hit
    EXPECT_EQ(hit.refelectDead, true);
    EXPECT_EQ(hit.dead, true);
    EXPECT_TRUE(unit(7).isDead());
    EXPECT_EQ(unit(4).hp(), 0);
}

TEST_F(UnitRules, HealsGiveOneToTheHealBlockedAndNothingToTheDead) {
    world.record(1, {{FvField::hp, 10000},
                     {FvField::atk, 1000},
                     {FvField::atkPc, 5000},
                     {FvField::healAddition, 2000},
                     {FvField::speed, 3000}});
    world.effect(kAttack, 1, Enum_Target::Self, Enum_Type::Heal);
    start();
    unit(7).state.set(FvField::hp, 1);
    ticks(1);
    EXPECT_EQ(firstHit().heal, 1800); // 1000 x 1.5 x 1.2
    EXPECT_EQ(unit(7).hp(), 1801);
    EXPECT_TRUE(draws.made().size() == 2u); // weight and success: a heal draws nothing more

    start();
    unit(7).state.set(FvField::flags, static_cast<double>(kFlagHealBlock));
    unit(7).state.set(FvField::hp, 1);
    ticks(1);
    EXPECT_EQ(firstHit().heal, 1);
    EXPECT_EQ(unit(7).hp(), 2);

    // Dying, the hero heals itself with its death skill: the entry shows the amount, the
    // dead gain nothing.
    world.hero(kHero, 1, {.normal = {{kAttack, 10000}}, .dead = kAttack});
    start();
    unit(7).reduceHP(1e9);
    EXPECT_EQ(firstHit().heal, 1800);
    EXPECT_EQ(firstHit().hit, true);
    EXPECT_EQ(unit(7).hp(), 0);
    EXPECT_TRUE(unit(7).isDead());
}

TEST_F(UnitRules, CountdownsRageAndTheBirthSkill) {
    struct Case {
        double speed;
        bool born;
        std::vector<double> attacks; // the clock of the first attacks
    };
    const Case cases[] = {
        {1550, false, {100, 1700, 3300}}, // every 1600: the speed rounded up to whole ticks
        {2500, false, {100, 2600}},       // countdown -500: attacks at the first tick
        {4000, false, {1000, 5000}},
        {3000, true, {200, 3200}}, // the birth skill takes the first tick
    };
    world.effect(401, 1, Enum_Target::Self, Enum_Type::lightningChain);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        world.record(
            1,
            {{FvField::hp, 10000}, {FvField::atk, 1}, {FvField::speed, c.speed}, {FvField::powerSpeed, 555}});
        world.hero(kHero, 1, {.normal = {{kAttack, 10000}}, .born = c.born ? 401 : 0});
        start();
        ticks(static_cast<int>(c.attacks.back() / 100));
        std::vector<double> times;
        for (const BattleAction& cast : castsOf(7)) {
            if (cast.skill.id == kAttack) {
                times.push_back(cast.time);
            }
        }
        EXPECT_EQ(times, c.attacks);
        const int rageTicks = static_cast<int>(c.attacks.back() / 100) - (c.born ? 1 : 0);
        EXPECT_EQ(unit(7).sp, 55 * rageTicks); // 555 a second: 55 a tick, rounded down
    }
}

TEST_F(UnitRules, BuffsDrawOnlyTheirSuccessRollAndRageAndPoisonDrawNothing) {
    world.record(2, {{FvField::poisoning, 100}});
    world.buff(1, 1, 1, 2500, 2);
    world.effect(kAttack, 1, Enum_Target::Sigle, Enum_Type::Buff).argA = 1;
    world.record(1, {{FvField::hp, 10000}, {FvField::speed, 1500}, {FvField::powerSpeed, 500}});
    start();
    ticks(31);
    // Attacks at 100, 1600 and 3100 ms: a weight roll and a success roll each.
    EXPECT_EQ(draws.made(), std::vector<Draw>(6, rate(1)));
    EXPECT_EQ(unit(7).sp, 31 * 50);
    bool poisoned = false;
    for (const BattleAction& action : actions()) {
        poisoned = poisoned || action.kind == BattleActionKind::poisoning;
    }
    EXPECT_TRUE(poisoned);
}

TEST_F(UnitRules, PoisonStrikesEvery2100MsAndCanKill) {
    world.record(11, {{FvField::hp, 1000}, {FvField::speed, 100000}, {FvField::poisoning, 1000}});
    world.record(1, {{FvField::hp, 10000}, {FvField::speed, 100000}});
    start();
    ticks(44);
    std::vector<std::pair<double, double>> strikes;
    for (const BattleAction& action : actions()) {
        if (action.kind == BattleActionKind::poisoning) {
            strikes.push_back({action.time, action.poisoningValue});
        }
    }
    // Begins at 100 ms; 10 % of the current hit points each time.
    EXPECT_EQ(strikes, (std::vector<std::pair<double, double>>{{2200, 100}, {4300, 90}}));

    world.record(11, {{FvField::hp, 1}, {FvField::speed, 100000}, {FvField::poisoning, 1}});
    start();
    ticks(22);
    EXPECT_TRUE(unit(4).isDead()); // a loss is never below 1
    EXPECT_EQ(battle->battleRecord().actions.back().poisoningValue, 1);
}

class Buffs : public UnitRules {
protected:
    static constexpr int kStun = 1;
    static constexpr int kWeakStun = 2;
    static constexpr int kStrongStun = 3;
    static constexpr int kShield = 4;
    static constexpr int kCharm = 5;

    Buffs() {
        world.record(21, {{FvField::flags, static_cast<double>(kFlagNoAction)},
                          {FvField::ImmuneFlags, static_cast<double>(kFlagNoAction)}});
        world.record(22, {{FvField::atk, 100}});
        world.record(23, {{FvField::hp, 500}});
        world.record(24, {{FvField::flags, static_cast<double>(kFlagCharm)},
                          {FvField::ImmuneFlags, static_cast<double>(kFlagCharm)},
                          {FvField::speed, -9000}});
        world.buff(kStun, 1, 1, 3000, 21);
        world.buff(kWeakStun, 2, 1, 3000, 22);
        world.buff(kStrongStun, 2, 2, 3000, 22);
        world.buff(kShield, 3, 1, 500, 23);
        world.buff(kCharm, 4, 1, 5000, 24);
    }
};

TEST_F(Buffs, StackingPriorityAndImmunity) {
    start();
    clsBattleEntity& enemy = unit(4);
    EXPECT_TRUE(enemy.addBuff(kStun));
    EXPECT_TRUE(enemy.isDisableAll());
    EXPECT_FALSE(enemy.addBuff(kStun)); // its own bit is in ImmuneFlags until it ends
    EXPECT_TRUE(enemy.addBuff(kStrongStun));
    EXPECT_FALSE(enemy.addBuff(kWeakStun)); // lower priority than a held one of its type
    EXPECT_EQ(enemy.state.get(FvField::atk), 100);
    enemy.buff.back().remaining = 100;
    EXPECT_TRUE(enemy.addBuff(kStrongStun)); // re-applied: only its time is reset
    EXPECT_EQ(enemy.buff.back().remaining, 3000);
    EXPECT_EQ(enemy.state.get(FvField::atk), 100);
    EXPECT_FALSE(enemy.addBuff(99)); // no row

    // Ending a buff clears its bits even where the unit had them of its own.
    enemy.state.set(FvField::ImmuneFlags, static_cast<double>(kFlagNoAction | kFlagHealBlock));
    enemy.removeBuff(*g_buffDataConfig.find(kStun));
    EXPECT_EQ(enemy.state.get(FvField::ImmuneFlags), static_cast<double>(kFlagHealBlock));
    EXPECT_EQ(battle->battleRecord().actions.back().removeBuffId, kStun);
}

TEST_F(Buffs, ABuffOfLowerPriorityThanAHeldOneOfItsTypeIsRefusedAnEqualOneStandsBeside) {
    constexpr int kRivalStun = 6;
    world.buff(kRivalStun, 2, 2, 3000, 22);
    struct Case {
        int held;
        int added;
        bool accepted;
    };
    const Case cases[] = {
        {kWeakStun, kStrongStun, true},  // higher
        {kStrongStun, kRivalStun, true}, // equal
        {kStrongStun, kWeakStun, false}, // lower
    };
    for (const Case& c : cases) {
        start();
        clsBattleEntity& enemy = unit(4);
        ASSERT_TRUE(enemy.addBuff(c.held));
        EXPECT_EQ(enemy.addBuff(c.added), c.accepted) << c.added << " after " << c.held;
        EXPECT_EQ(enemy.buff.size(), c.accepted ? 2u : 1u);
        EXPECT_EQ(enemy.state.get(FvField::atk), c.accepted ? 200 : 100); // both in force
    }
}

TEST_F(Buffs, TimersLoseTheirFirstTickWhenAddedBeforeTheUnitTicks) {
    // The hero stuns the enemy at 100 ms, before the enemy's tick: it ends 2900 ms later.
    world.effect(kAttack, 1, Enum_Target::Sigle, Enum_Type::Buff).argA = kStun;
    start();
    ticks(30);
    EXPECT_TRUE(unit(4).buff.empty());
    const BattleAction& last = battle->battleRecord().actions.back();
    EXPECT_EQ(last.kind, BattleActionKind::removeBuff);
    EXPECT_EQ(last.time, 3000);
}

TEST_F(Buffs, ACharmedUnitCastsSkill10OnceThenItsCharmEnds) {
    world.effect(kCharmSkill, 1, Enum_Target::Self, Enum_Type::lightningChain);
    world.record(1, {{FvField::hp, 10000}, {FvField::atk, 1000}, {FvField::speed, 10000}});
    start();
    ASSERT_TRUE(unit(7).addBuff(kCharm));
    EXPECT_EQ(unit(7).cd, 1000); // the countdown restarts at the new speed
    EXPECT_TRUE(unit(7).isDisableSp());
    ticks(10);
    const std::vector<BattleAction> casts = castsOf(7);
    ASSERT_EQ(casts.size(), 1u);
    EXPECT_EQ(casts[0].skill.id, kCharmSkill);
    EXPECT_EQ(casts[0].time, 1000);
    EXPECT_TRUE(unit(7).buff.empty());
    EXPECT_EQ(unit(7).state.get(FvField::speed), 10000);
}

TEST_F(Buffs, HitPointsABuffCarriedFollowTheDeathRuleWhenItEnds) {
    // The shield's 500 are gone with the buff; a unit left without hit points dies properly:
    // it casts its death skill and ends at 0, not below.
    world.effect(201, 1, Enum_Target::Self, Enum_Type::Buff).argA = kShield;
    world.effect(202, 1, Enum_Target::Self, Enum_Type::lightningChain);
    world.record(1, {{FvField::hp, 100}, {FvField::speed, 100000}});
    world.hero(kHero, 1, {.normal = {{kAttack, 10000}}, .born = 201, .dead = 202});
    world.record(11, {{FvField::hp, 100000}, {FvField::atk, 300}, {FvField::speed, 3000}});
    start();
    ticks(1);
    EXPECT_EQ(unit(7).hp(), 100); // 600 less 300, held within the maximum of 100
    ticks(5);
    EXPECT_TRUE(unit(7).isDead());
    EXPECT_EQ(unit(7).hp(), 0);
    ASSERT_EQ(castsOf(7).size(), 2u);
    EXPECT_EQ(castsOf(7)[1].skill.id, 202);
}

class Deaths : public UnitRules {};

TEST_F(Deaths, AUnitDiesOnceWhateverHitsItAfterwards) {
    // Omnislash strikes the one enemy three times; it dies at the first strike. Its death
    // skill hits a reflecting hero, whose reflection lands on the dead caster: nothing of it
    // runs the death skill a second time.
    SkillEffect& slash = world.effect(kAttack, 1, Enum_Target::Sigle, Enum_Type::Omnislash);
    slash.argA = 3;
    world.effect(302, 1, Enum_Target::All, Enum_Type::Atk);
    world.record(
        1, {{FvField::hp, 10000}, {FvField::atk, 1000}, {FvField::speed, 3000}, {FvField::refelect, 10000}});
    world.record(11, {{FvField::hp, 500}, {FvField::atk, 100}, {FvField::speed, 100000}});
    world.npc(kEnemy, 11, {.normal = {{kAttack, 10000}}, .dead = 302});
    start();
    ticks(1);
    ASSERT_EQ(castsOf(4).size(), 1u);
    EXPECT_EQ(castsOf(4)[0].skill.id, 302);
    const std::vector<BattleAction> slashes = castsOf(7);
    const std::vector<TargetResult>& strikes = slashes.at(0).skill.groups.at(0).targets;
    ASSERT_EQ(strikes.size(), 3u);
    EXPECT_EQ(strikes[2].dead, true);
    EXPECT_EQ(unit(7).hp(), 10000 - 100);
}

TEST_F(Deaths, AUnitKilledByItsOwnAttackTakesNoPoisonTick) {
    // The hero's second attack (at 2200 ms, when its poison would strike) is reflected and
    // kills it; the dead hero neither loses poison hit points nor dies again.
    world.effect(303, 1, Enum_Target::Self, Enum_Type::lightningChain);
    world.record(
        1, {{FvField::hp, 1500}, {FvField::atk, 1000}, {FvField::speed, 2100}, {FvField::poisoning, 1000}});
    world.hero(kHero, 1, {.normal = {{kAttack, 10000}}, .dead = 303});
    world.record(11, {{FvField::hp, 100000}, {FvField::refelect, 10000}, {FvField::speed, 100000}});
    start();
    ticks(30);
    EXPECT_TRUE(unit(7).isDead());
    for (const BattleAction& action : actions()) {
        EXPECT_NE(action.kind, BattleActionKind::poisoning);
    }
    std::size_t deathSkills = 0;
    for (const BattleAction& cast : castsOf(7)) {
        deathSkills += cast.skill.id == 303 ? 1 : 0;
    }
    EXPECT_EQ(deathSkills, 1u);
}

TEST_F(Deaths, ADeadUnitsHaloGoesUnderTheKeyItWasStoredUnder) {
    // A hero at position 2 (cell 8) stores its halo under 2; dying with a buff removes it
    // from there.
    world.record(3, {{FvField::atk, 50}});
    world.effect(501, 1, Enum_Target::Self, Enum_Type::Halo);
    world.effectRecord(501, 1, 3);
    world.record(2, {});
    world.buff(1, 1, 1, 100000, 2);
    world.hero(2, 1, {.normal = {{kAttack, 10000}}, .passive = {501}});
    start(test::playerWith({kHero, 2}));
    ASSERT_NE(battle->heroHaloTable().find(2), nullptr);
    EXPECT_EQ(unit(7).state.get(FvField::atk), 1050);
    unit(8).addBuff(1);
    unit(8).reduceHP(1e9);
    EXPECT_EQ(battle->heroHaloTable().find(2), nullptr);
}

} // namespace
