/*
 * Pins down the pure calculations behind skill playback, with no scene and no running clock. The
 * main path goes from a SkillEffect's harm numbers through hitTimingOf to hitSequence, and
 * finishDelay then combines the sequences of several groups. The other tests cover lead and flight
 * times, the amount each strike shows, the choice of the final blow and its zoom, projectile
 * angles and the random offset of numbers. Computed seconds are mostly compared within 1e-9, since
 * sums such as 0.3 + 0.15 are not exact in floating point.
 */
#include "client/scene/battle/BattlePlaybackTiming.h"

#include "CH/ch_common/RuleTestServices.h"

#include <gtest/gtest.h>

namespace {

using namespace playback;

// Fills harm alone. Its entries are read by position: the first wait and the gap in milliseconds,
// the number of strikes, then the shake flag.
SkillEffect effectWithHarm(std::vector<double> harm) {
    SkillEffect effect;
    effect.harm = std::move(harm);
    return effect;
}

TargetResult target(int pos, bool dead) {
    TargetResult result;
    result.pos = pos;
    result.dead = dead;
    return result;
}

TEST(BattlePlaybackTiming, StylesAreTheRowTypesOneToFive) {
    EXPECT_EQ(skillStyleOf(1), SkillStyle::OnTheSpot);
    EXPECT_EQ(skillStyleOf(2), SkillStyle::CardAttack);
    EXPECT_EQ(skillStyleOf(3), SkillStyle::Dash);
    EXPECT_EQ(skillStyleOf(4), SkillStyle::EffectOnTargets);
    EXPECT_EQ(skillStyleOf(5), SkillStyle::FullScreenEffect);
    EXPECT_EQ(skillStyleOf(0), std::nullopt);
    EXPECT_EQ(skillStyleOf(6), std::nullopt);
}

// Undelayed, {300, 150, 3, 1} strikes at 0.3, 0.45 and 0.6 s. A delayed sequence drops the first
// wait and starts at 0. A final blow puts the zoom where the first strike would have been and
// moves every strike 0.15 s later. The length is the time of the last strike.
TEST(BattlePlaybackTiming, HitSequencesWaitFirstThenGapBetweenStrikes) {
    struct Case {
        std::vector<double> harm;
        bool delayed;
        bool finalBlow;
        std::vector<double> strikes;
        std::optional<double> zoom;
        double length;
    };
    const std::vector<Case> cases = {
        {{300, 150, 3, 1}, false, false, {0.3, 0.45, 0.6}, std::nullopt, 0.6},
        {{300, 150, 3, 1}, true, false, {0, 0.15, 0.3}, std::nullopt, 0.3},
        {{300, 150, 3, 1}, false, true, {0.45, 0.6, 0.75}, 0.3, 0.75},
        {{300, 150, 3, 1}, true, true, {0.15, 0.3, 0.45}, 0.0, 0.45},
        {{200, 100, 4, 1}, false, false, {0.2, 0.3, 0.4, 0.5}, std::nullopt, 0.5},
        {{300, 0, 1, 0}, false, false, {0.3}, std::nullopt, 0.3},
        // Rows that leave the numbers out still land once, at once.
        {{}, false, false, {0}, std::nullopt, 0},
        {{300, 100, 0, 0}, false, false, {0.3}, std::nullopt, 0.3},
    };
    for (const Case& c : cases) {
        const SkillEffect effect = effectWithHarm(c.harm);
        const HitSequence sequence = hitSequence(hitTimingOf(&effect), c.delayed, c.finalBlow);
        // Asserted, not expected, because the loop below indexes strikeAt by the expected count.
        ASSERT_EQ(sequence.strikeAt.size(), c.strikes.size());
        for (std::size_t i = 0; i < c.strikes.size(); ++i) {
            EXPECT_NEAR(sequence.strikeAt[i], c.strikes[i], 1e-9) << "strike " << i + 1;
        }
        EXPECT_EQ(sequence.finalBlowAt.has_value(), c.zoom.has_value());
        if (c.zoom) {
            EXPECT_NEAR(*sequence.finalBlowAt, *c.zoom, 1e-9);
        }
        EXPECT_NEAR(sequence.length, c.length, 1e-9);
    }
}

TEST(BattlePlaybackTiming, AnAbsentEffectStrikesOnceAtOnceWithoutShake) {
    const HitTiming timing = hitTimingOf(nullptr);
    EXPECT_EQ(timing.hits, 1);
    EXPECT_EQ(timing.first, 0);
    EXPECT_FALSE(timing.shake);
    const SkillEffect shaking = effectWithHarm({300, 150, 3, 1});
    EXPECT_TRUE(hitTimingOf(&shaking).shake);
}

// The longest group decides, not the sum: lengths of 0.3 and 0.6 give 0.6, and a pause adds 0.8 to
// make 1.4.
TEST(BattlePlaybackTiming, TheFinishWaitsForTheLongestGroupAndLongerWhenPaused) {
    const SkillEffect one = effectWithHarm({300, 0, 1, 0});
    const SkillEffect three = effectWithHarm({300, 150, 3, 0});
    const std::vector<HitSequence> sequences = {hitSequence(hitTimingOf(&one), false, false),
                                                hitSequence(hitTimingOf(&three), false, false)};
    EXPECT_NEAR(finishDelay(sequences, false), 0.6, 1e-9);
    EXPECT_NEAR(finishDelay(sequences, true), 1.4, 1e-9);
    EXPECT_NEAR(finishDelay({}, false), 0, 1e-9);
}

TEST(BattlePlaybackTiming, LeadTimeAndFlight) {
    SkillRow row;
    row.type = 4;
    EXPECT_EQ(leadSeconds(row), 0.5);
    row.type = 1;
    EXPECT_EQ(leadSeconds(row), 0);
    // The pause alone earns the lead time, since type 1 had none a moment ago.
    row.pause = 1;
    EXPECT_EQ(leadSeconds(row), 0.5);
    EXPECT_NEAR(flightSeconds(std::nullopt), 0.45, 1e-9);
    // The result is 0.1 s more than 1200 ms, so the number is not used bare.
    EXPECT_NEAR(flightSeconds(1200.0), 1.3, 1e-9);
}

TEST(BattlePlaybackTiming, StrikesShowTheirShareAndAtLeastOne) {
    EXPECT_NEAR(strikeAmount(300, 3), 100, 1e-9);
    // 1.2 over three strikes is 0.4 each, which the display raises to its minimum of 1.
    EXPECT_NEAR(shownAmount(strikeAmount(1.2, 3)), 1, 1e-9);
    EXPECT_NEAR(shownAmount(250), 250, 1e-9);
}

// The second argument says whether this is the final wave, the third how many enemies still stand.
// A cell comes back only when the group kills exactly that many and that many is one.
TEST(BattlePlaybackTiming, TheLastHitTestNamesTheBlowOnTheLastStandingEnemy) {
    SkillGroup killsOne{1, {target(2, false), target(5, true)}};
    EXPECT_EQ(lastHitCell(killsOne, true, 1), 5);
    EXPECT_EQ(lastHitCell(killsOne, false, 1), std::nullopt) << "not the final wave";
    SkillGroup killsTwo{1, {target(2, true), target(5, true)}};
    EXPECT_EQ(lastHitCell(killsTwo, true, 2), std::nullopt) << "two enemies fall at once";
    SkillGroup heals{1, {target(8, false), target(5, true)}};
    EXPECT_EQ(lastHitCell(heals, true, 1), std::nullopt) << "a target on the player's side";
    SkillGroup killsNone{1, {target(5, false)}};
    EXPECT_EQ(lastHitCell(killsNone, true, 1), std::nullopt);
}

// Cells three apart share a column. The offsets are a quarter of the window: 640 / 4 = 160
// sideways, with the sign set by the column, and 1136 / 4 = 284 down.
TEST(BattlePlaybackTiming, TheZoomLooksAtTheDyingCardsColumn) {
    const engine::Size window{640, 1136};
    for (int cell : {1, 4}) {
        EXPECT_EQ(zoomPoint(cell, window), (engine::Vec2{160, -284}));
    }
    for (int cell : {2, 5}) {
        EXPECT_EQ(zoomPoint(cell, window), (engine::Vec2{0, -284}));
    }
    for (int cell : {3, 6}) {
        EXPECT_EQ(zoomPoint(cell, window), (engine::Vec2{-160, -284}));
    }
}

// Angles grow clockwise from straight up: a flight of (200, 200) gives 45 and one of (200, -200)
// gives 135.
TEST(BattlePlaybackTiming, ProjectilesFaceTheirFlightInDegrees) {
    const engine::Vec2 from{100, 100};
    EXPECT_NEAR(projectileAngle(from, {100, 300}), 0, 1e-9);    // up
    EXPECT_NEAR(projectileAngle(from, {300, 100}), 90, 1e-9);   // right on its row
    EXPECT_NEAR(projectileAngle(from, {-100, 100}), -90, 1e-9); // left on its row
    EXPECT_NEAR(projectileAngle(from, {300, 300}), 45, 1e-9);
    // Straight down may come out as 180 or -180, the same heading, so the sign is dropped.
    EXPECT_NEAR(std::abs(projectileAngle(from, {100, -100})), 180, 1e-9); // down
    EXPECT_NEAR(projectileAngle(from, {300, -100}), 135, 1e-9);
    EXPECT_NEAR(projectileAngle(from, {-100, -100}), -135, 1e-9);
}

TEST(BattlePlaybackTiming, TrailsAreNamedByPlistFiles) {
    EXPECT_TRUE(namesParticleTrail("res/Effects/31001.plist"));
    EXPECT_FALSE(namesParticleTrail("plist"));
    EXPECT_FALSE(namesParticleTrail("res/Effects/31001.png"));
    EXPECT_FALSE(namesParticleTrail(""));
}

TEST(BattlePlaybackTiming, JitterIsZeroHalfTheTimeElseUpToFiftyDown) {
    {
        // A first draw of 1 ends the matter: the recorded ranges show that no second draw is made.
        test::ScriptedRandom draws({1});
        EXPECT_EQ(numberJitter(), 0);
        EXPECT_EQ(draws.asked(), (std::vector<std::pair<int, int>>{{1, 2}}));
    }
    {
        // A first draw of 2 asks for a second from 1 to 50, and its negative is the offset: 37
        // gives -37.
        test::ScriptedRandom draws({2, 37});
        EXPECT_EQ(numberJitter(), -37);
        EXPECT_EQ(draws.asked(), (std::vector<std::pair<int, int>>{{1, 2}, {1, 50}}));
    }
}

} // namespace
