// Target choice on the twelve-cell field, the draws of the random rules, skill resolution
// with its extra targets, projectiles and the follow-up after a kill.

#include "BattleTestBase.h"
#include "common/logic/battle/BattleField.h"

namespace {

using test::BattleTestBase;
using test::Draw;
using test::pick;
using test::rate;

// Keeps the order of the units, so a comparison checks the order in which a rule lists its targets
// as well as the choice.
std::vector<int> cellsOf(const std::vector<clsBattleEntity*>& units) {
    std::vector<int> cells;
    for (const clsBattleEntity* unit : units) {
        cells.push_back(unit->pos);
    }
    return cells;
}

// One cell for each recorded entry, in order and with repeats: a unit struck three times appears
// three times.
std::vector<int> cellsOf(const SkillGroup& group) {
    std::vector<int> cells;
    for (const TargetResult& entry : group.targets) {
        cells.push_back(entry.pos);
    }
    return cells;
}

// Cells 1 to 6 are the enemies with 4 to 6 in front, cells 7 to 12 the heroes with 7 to 9 in
// front. A search order looked up for a cell lists the six cells of the opposing side.
TEST(BattleField, TablesOfTheTwelveCells) {
    using Six = std::vector<int>;
    // std::span has no operator==, so the cells are copied into a vector that EXPECT_EQ can
    // compare and print.
    auto six = [](std::span<const int, 6> cells) {
        return Six(cells.begin(), cells.end());
    };
    EXPECT_EQ(six(singleOrder(4)), (Six{7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(six(singleOrder(12)), (Six{6, 5, 4, 3, 2, 1}));
    // The back cell of the caster's own column comes first, then the rest of the back row, then
    // the front row in the same pattern: for cell 3 that is 12, 10, 11 and then 9, 7, 8.
    EXPECT_EQ(six(backOrder(3)), (Six{12, 10, 11, 9, 7, 8}));
    EXPECT_EQ(six(backOrder(9)), (Six{3, 1, 2, 6, 4, 5}));
    EXPECT_EQ(cellBehind(5), 2);
    EXPECT_EQ(cellBehind(8), 11);
    // Cell 1 is already in a back row, so nothing stands behind it and the answer is 0, which is
    // no cell number.
    EXPECT_EQ(cellBehind(1), 0);
    EXPECT_EQ(std::vector<int>(neighbours(8).begin(), neighbours(8).end()), (std::vector<int>{7, 9, 11}));
    EXPECT_EQ(cellDistance(4, 7), 2);
    // Distances are compared exactly, without a tolerance, so a changed table value or a rounded
    // calculation fails here.
    EXPECT_EQ(cellDistance(1, 12), 4.5);
    EXPECT_EQ(cellDistance(5, 9), 2.2);
    EXPECT_EQ(cellDistance(2, 10), 4.1);
}

class Targeting : public BattleTestBase {
protected:
    // Enemies in cells 1, 2, 4 and 6 (hit points 400, 100, 300, 200), heroes in cells 7, 8
    // and 10 (shares of hit points 0.5, 0.9, 0.3).
    void startField(std::vector<Draw> script = {}) {
        world.record(12, {{FvField::hp, 1}, {FvField::speed, 100000}});
        world.npc(12, 12, {});
        // The six entries fill cells 1 to 6 in order and 0 leaves a cell empty, so cells 3 and 5
        // have no unit.
        world.checkpoint(1, {{12, 12, 0, 12, 0, 12}});
        world.record(1, {{FvField::hp, 1000}, {FvField::speed, 100000}});
        start(test::playerWith({kHero, kHero, 0, kHero}), std::move(script));
        // Indexed by cell - 1; the zeros only hold the places of the empty cells 3 and 5.
        const double enemyHp[] = {400, 100, 0, 300, 0, 200};
        for (int cell : {1, 2, 4, 6}) {
            unit(cell).state.set(FvField::hp, enemyHp[cell - 1]);
        }
        unit(7).state.set(FvField::hp, 500);
        unit(8).state.set(FvField::hp, 900);
        unit(10).state.set(FvField::hp, 300);
    }

    // Asks the unit for its targets directly, without a cast, so no weight, success or hit roll
    // mixes with the draws of the rule itself. The type matters because heal rules filter their
    // candidates.
    std::vector<int> targetsOf(int caster, Enum_Target rule, Enum_Type type = Enum_Type::Atk) {
        SkillEffect effect;
        effect.target = static_cast<int>(rule);
        effect.type = static_cast<int>(type);
        std::vector<clsBattleEntity*> targets;
        unit(caster).getTargets(effect.target, effect, targets);
        return cellsOf(targets);
    }
};

TEST_F(Targeting, EachRulePicksFromTheFieldTables) {
    struct Case {
        Enum_Target rule;
        int caster;
        std::vector<int> cells;
    };
    // Cell 5 is empty, so the single order of hero 8 settles on 4. Row and Col build on that
    // anchor: 4 gives the front row 4 and 6, or the column 1 and 4. The last case is a rule number
    // without a handler, which yields no targets.
    const Case cases[] = {
        {Enum_Target::Self, 8, {8}},           {Enum_Target::Member_All, 8, {7, 8, 10}},
        {Enum_Target::Member_MinHP, 8, {10}},  {Enum_Target::Sigle, 8, {4}}, // single order 5, 4, 6, 2, 1, 3
        {Enum_Target::MinHP, 8, {2}},                                        // fewest hit points
        {Enum_Target::MaxHP, 8, {1}},          {Enum_Target::All, 8, {1, 2, 4, 6}},
        {Enum_Target::Back, 8, {2}}, // back order 2, 1, 3, 5, 4, 6
        {Enum_Target::BackRow, 8, {1, 2}},     {Enum_Target::Row, 8, {4, 6}},
        {Enum_Target::Col, 8, {1, 4}},  // a hero takes the column back cell first
        {Enum_Target::Col, 1, {7, 10}}, // an enemy the front cell first
        {static_cast<Enum_Target>(14), 8, {}},
    };
    startField();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.rule));
        EXPECT_EQ(targetsOf(c.caster, c.rule), c.cells);
    }
    // None of the rules above is random, so the whole table must leave the draw source untouched.
    EXPECT_TRUE(draws.made().empty());

    // Heal rules skip a heal-blocked unit; the anchor search of Row and Col does not.
    unit(10).state.set(FvField::flags, static_cast<double>(kFlagHealBlock));
    EXPECT_EQ(targetsOf(8, Enum_Target::Member_All, Enum_Type::Heal), (std::vector<int>{7, 8}));
    EXPECT_EQ(targetsOf(8, Enum_Target::Member_MinHP, Enum_Type::Heal), (std::vector<int>{7}));
    EXPECT_EQ(targetsOf(4, Enum_Target::Col, Enum_Type::Heal), (std::vector<int>{7}));
    EXPECT_EQ(targetsOf(4, Enum_Target::Col), (std::vector<int>{7, 10}));
}

// Draws are 1-based and a picked unit leaves the pool, the rest keeping their order. From 1, 2, 4,
// 6 the value 2 takes cell 2, then 3 of 1, 4, 6 takes 6, then 1 of 1, 4 takes 1.
TEST_F(Targeting, RandomRulesDrawOnceForEachPick) {
    startField({pick(2, 2), pick(4, 2), pick(3, 3), pick(2, 1), pick(2, 2), pick(1, 1)});
    EXPECT_EQ(targetsOf(8, Enum_Target::Self_Random), (std::vector<int>{10}));
    EXPECT_EQ(targetsOf(8, Enum_Target::Three_Random_Target), (std::vector<int>{2, 6, 1}));
    unit(1).state.set(FvField::hp, 0);
    unit(6).state.set(FvField::hp, 0);
    // Two opponents left: two draws, (1, 2) then (1, 1).
    EXPECT_EQ(targetsOf(8, Enum_Target::Three_Random_Target), (std::vector<int>{4, 2}));
    EXPECT_EQ(draws.made(),
              (std::vector<Draw>{pick(2, 2), pick(4, 2), pick(3, 3), pick(2, 1), pick(2, 2), pick(1, 1)}));
}

// The healer is not its own candidate, yet the draw is still made, with the bounds 1 to 0. With no
// target there is no success roll and no group, but the cast itself is recorded.
TEST_F(Targeting, ALoneHealerOnSelfRandomDrawsOverNobody) {
    world.effect(kAttack, 1, Enum_Target::Self_Random, Enum_Type::Heal);
    world.record(1, {{FvField::hp, 1000}, {FvField::atk, 100}, {FvField::speed, 3000}});
    start();
    ticks(1);
    EXPECT_EQ(draws.made(), (std::vector<Draw>{rate(1), pick(0, 1)}));
    const std::vector<BattleAction> casts = castsOf(7);
    ASSERT_EQ(casts.size(), 1u);
    EXPECT_TRUE(casts[0].skill.groups.empty());
}

// argA is the number of strikes. All three targets are drawn before the first strike resolves, and
// the same unit may be drawn again; each strike then rolls success, hit, critical and block by
// itself.
TEST_F(Targeting, OmnislashStrikesItsOneOpponentThreeTimes) {
    world.effect(kAttack, 1, Enum_Target::Sigle, Enum_Type::Omnislash).argA = 3;
    start();
    ticks(1);
    std::vector<Draw> expected = {rate(1), pick(1, 1), pick(1, 1), pick(1, 1)};
    for (int strike = 0; strike < 3; ++strike) {
        expected.insert(expected.end(), {rate(1), rate(1), rate(1), rate(1)});
    }
    EXPECT_EQ(draws.made(), expected);
    EXPECT_EQ(cellsOf(castsOf(7).at(0).skill.groups.at(0)), (std::vector<int>{4, 4, 4}));
    EXPECT_EQ(unit(4).hp(), 100000 - 3 * 700);
}

// The skill has effects 1 and 3 but no 2, so effect 3 is never reached: effects must be numbered
// without gaps.
TEST_F(Targeting, ResolutionStopsAtTheFirstAbsentEffect) {
    world.effect(kAttack, 3, Enum_Target::Sigle, Enum_Type::Atk);
    start();
    ticks(1);
    const std::vector<BattleAction> casts = castsOf(7);
    ASSERT_EQ(casts.at(0).skill.groups.size(), 1u);
    EXPECT_EQ(casts[0].skill.groups[0].index, 1);
}

TEST_F(Targeting, StrikeAndSpurtingHitTheUnitsAroundTheTarget) {
    world.record(12, {{FvField::hp, 1000}, {FvField::speed, 100000}});
    world.npc(12, 12, {});
    world.checkpoint(1, {{12, 12, 12, 12, 12, 12}});
    // argA is the share passed on, in ten-thousandths: 5000 of the 1000 damage gives 500 to the
    // cell behind.
    world.effect(kAttack, 1, Enum_Target::Sigle, Enum_Type::Strike).argA = 5000;
    start();
    ticks(1);
    SkillGroup group = castsOf(7).at(0).skill.groups.at(0);
    EXPECT_EQ(cellsOf(group), (std::vector<int>{4, 1}));
    EXPECT_EQ(group.targets[1].damage, 500); // half of the 1000 (no defence on npc 12)
    EXPECT_FALSE(group.targets[1].critical);
    EXPECT_EQ(battle->getHeroDamage(), (std::vector<HeroDamage>{{kHero, 1500}})); // extra damage counts
    EXPECT_EQ(battle->getHeroTotalDamage(), 1500);

    // A miss (dodge) passes nothing on behind; a Spurting miss still costs each neighbour 1.
    world.record(12, {{FvField::hp, 1000}, {FvField::speed, 100000}, {FvField::dodge, 20000}});
    start();
    ticks(1);
    EXPECT_EQ(cellsOf(castsOf(7).at(0).skill.groups.at(0)), (std::vector<int>{4}));
    world.effect(kAttack, 1, Enum_Target::Sigle, Enum_Type::Spurting).argA = 5000;
    start();
    ticks(1);
    group = castsOf(7).at(0).skill.groups.at(0);
    // Spurting reaches the neighbours of cell 4, which are 1 behind it and 5 beside it, where
    // Strike reaches only cell 1.
    EXPECT_EQ(cellsOf(group), (std::vector<int>{4, 1, 5}));
    EXPECT_EQ(group.targets[1].damage, 1);
    EXPECT_EQ(unit(5).hp(), 999);
}

TEST_F(Targeting, AProjectileResolvesWhenItLands) {
    SkillEffect& shot = world.effect(kAttack, 1, Enum_Target::Sigle, Enum_Type::Atk);
    shot.flySpeed = 100;
    shot.harm = {50};
    world.skill(kAttack).type = 1;
    world.skill(kAttack).effect_info = 1;
    start();
    ticks(1);
    // Cast: the weight and success rolls only; the entry carries the flight time alone.
    EXPECT_EQ(draws.made(), (std::vector<Draw>{rate(1), rate(1)}));
    // Everything but position and delay stays at its default, so comparing the whole entry also
    // proves that no damage or hit is recorded before landing.
    TargetResult inFlight;
    inFlight.pos = 4;
    inFlight.delay = 200; // 100 a unit of distance, cells 7 to 4 are 2 apart
    EXPECT_EQ(castsOf(7).at(0).skill.groups.at(0).targets.at(0), inFlight);
    // The sum is 1150 ms and the clock moves in steps of 100, so the shot is still flying at 1100
    // and lands on the tick at 1200.
    ticks(10); // arrives at 100 + 200 + 800 + 50 ms
    EXPECT_EQ(battle->battleRecord().actions.size(), 1u);
    ticks(1);
    ASSERT_EQ(battle->battleRecord().actions.size(), 2u);
    const BattleAction& landed = battle->battleRecord().actions.back();
    EXPECT_EQ(landed.kind, BattleActionKind::delaySkill);
    EXPECT_EQ(landed.time, 1200);
    // The landing is recorded under the caster's cell, not the target's.
    EXPECT_EQ(landed.pos, 7);
    EXPECT_EQ(landed.skill.groups.at(0).targets.at(0).damage, 700);
    EXPECT_EQ(draws.made().size(), 5u); // hit, critical and block when it landed

    // A projectile whose target died meanwhile vanishes without an action or a draw.
    start();
    ticks(1);
    unit(4).reduceHP(1e9);
    // Forgets the rolls of the cast, so the check below sees only draws made after the target
    // died.
    draws.clear();
    ticks(11);
    EXPECT_EQ(battle->battleRecord().actions.size(), 1u);
    EXPECT_TRUE(draws.made().empty());
}

// Each of the three enemies dies from one blow. The attack and two follow-ups, themselves
// AddToAtk, clear the field within a single tick, and the third kill earns no further cast because
// no target remains.
TEST_F(Targeting, AKillByAddToAtkEarnsTheFollowUpUntilNobodyIsLeft) {
    world.record(12, {{FvField::hp, 100}, {FvField::speed, 100000}});
    world.npc(12, 12, {});
    world.checkpoint(1, {{0, 0, 0, 12, 12, 12}});
    world.effect(kAttack, 1, Enum_Target::Sigle, Enum_Type::AddToAtk);
    world.effect(kFollowUpSkill, 1, Enum_Target::Sigle, Enum_Type::AddToAtk);
    start();
    ticks(1);
    std::vector<int> ids;
    for (const BattleAction& cast : castsOf(7)) {
        ids.push_back(cast.skill.id);
    }
    EXPECT_EQ(ids, (std::vector<int>{kAttack, kFollowUpSkill, kFollowUpSkill}));
    EXPECT_TRUE(battle->isAllEnemyDead());
}

} // namespace
