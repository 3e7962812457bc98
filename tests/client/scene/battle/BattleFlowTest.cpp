// A campaign battle played headless from the appearance to the result, the new-wave signal
// under long frames, the start sequences of the waves and the battle clock.

#include "BattleSceneFixture.h"
#include "GivenResult.h"
#include "client/object/battle/SpBar.h"
#include "client/object/effect/Effect.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture.h"
#include "platform/ui/Labels.h"

#include <cmath>

namespace test {
namespace {

// Plays what is queued: each call pops up to the next staged skill.
void drain(clsBattlescene& scene) {
    // The number of calls is fixed and not read from the queue: four for each cell, so a battle
    // that queued more staged skills than that in one frame would leave some for the next.
    for (int i = 0; i < clsBattlescene::kCellCount * 4; ++i) {
        scene.doFighting();
    }
}

// Every card shows its unit as the simulation has it once the queue is drained and the cards
// have ticked.
void expectCardsFollowUnits(clsBattlescene& scene) {
    for (const auto& [cell, card] : scene.battleObjects) {
        // A tick of zero seconds lets the card catch up with its unit while no time passes for
        // either.
        card->onTick(0);
        const clsBattleEntity& unit = *card->entity;
        SCOPED_TRACE("cell " + std::to_string(cell) + " at " + std::to_string(scene.battle->curTime()) +
                     " ms");
        EXPECT_EQ(card->isDead, unit.isDead());
        if (unit.isDead()) {
            EXPECT_LE(card->hp, 0) << "overkill shows below 0";
        } else {
            // Units keep fractions of hit points and cards drop them: a unit at 120.7 must show
            // 120.
            EXPECT_EQ(card->hp, std::floor(unit.hp()));
        }
        if (!unit.isDead()) {
            // The bar holds the unit's sp divided by 100, so 2500 sp reads as 25.
            EXPECT_DOUBLE_EQ(card->spBar()->getPercent(), unit.sp / 100);
        }
    }
}

// Plays frame by frame and compares cards with units after every frame of the fight, so a
// divergence is caught where it starts. The battle's end alone must not leave the fighting state;
// that takes a result record.
TEST_F(BattleSceneTest, ACampaignBattleRunsFromTheAppearanceToTheResultWithTheCardsOnTheUnits) {
    TestBattleScene& s = enter(campaignBattle(kOneWave));
    EXPECT_EQ(s.hooks, (std::vector<std::string>{"appearance"}));
    EXPECT_EQ(s.getState(), clsBattlescene::StateBattleInfo);
    int units = 0;
    for (int cell = 1; cell <= clsBattlescene::kCellCount; ++cell) {
        units += s.battle->getEntity(cell) != nullptr;
    }
    EXPECT_EQ(s.battleObjects.size(), static_cast<std::size_t>(units));
    for (const auto& [cell, card] : s.battleObjects) {
        EXPECT_EQ(card->entity, s.battle->getEntity(cell));
        EXPECT_EQ(card->tag(), kTagBattleCard);
    }

    int frames = 0;
    // The frame limit turns a battle that never ends into a failed assertion below instead of a
    // hang.
    for (; frames < 20000 && !s.battle->isEnded(); ++frames) {
        bed.advance(ClientBed::kFrameSeconds);
        if (s.isState(clsBattlescene::StateFighting)) {
            // The simulation runs ahead of what is shown. Without emptying the queue first, the
            // cards would still lack the latest actions and the comparison would fail.
            drain(s);
            expectCardsFollowUnits(s);
        }
        // Stops at the first frame that differs, since the same difference would be reported again
        // on each later frame.
        if (HasFailure()) {
            return;
        }
    }
    ASSERT_TRUE(s.battle->isEnded());
    EXPECT_TRUE(s.isState(clsBattlescene::StateFighting)) << "waits for the check's answer";
    bed.advance(1);
    EXPECT_TRUE(s.isState(clsBattlescene::StateFighting));

    // The result can be dereferenced here because the assertion above has stopped the test for a
    // battle that has not ended.
    giveResult(s, static_cast<int>(*s.battle->result()));
    bed.advance(ClientBed::kFrameSeconds * 2);
    EXPECT_EQ(s.getState(), clsBattlescene::StateGameResult);
    // The second hook is the closing dialogue. The fixture's version raises Result at once, which
    // is why the state above is already StateGameResult.
    EXPECT_EQ(s.hooks, (std::vector<std::string>{"appearance", "dialogue"}));
    expectCardsFollowUnits(s);
    EXPECT_EQ(s.battle->popAction(), nullptr);
    EXPECT_EQ(s.actionCount, 0);
}

// The battle's new-wave flag lasts one 100 ms step; frames that run two or three steps must
// neither lose it nor step the new wave before its dialogue. Each first frame shifts where the
// wave's step falls in its frame.
TEST_F(BattleSceneTest, TheNewWaveIsSeenWhenBattleTicksRunSeveralToAFrame) {
    const auto reference = campaignBattle(kTwoWaves);
    // This battle shares checkpoint, seed and team with those played below. Its ultimates stay
    // manual too, as a different use of skills could move the moment the wave is built.
    reference->setAutoUseSkill(false);
    // Steps of exactly 100 ms stop on the very step that raises the flag, so the clock read below
    // is the expected time of the wave change.
    while (!reference->isNewCheckpoint() && !reference->isEnded()) {
        reference->onTick(100);
    }
    ASSERT_TRUE(reference->isNewCheckpoint());
    const double waveBuiltAt = reference->curTime();

    for (int shift = 0; shift < 3; ++shift) {
        SCOPED_TRACE("shift " + std::to_string(shift));
        // Stored before the scene is entered, because the time scale is already expected to be 1.5
        // right after entering.
        storeSetting("gameSpeed", VAR_GAMESPEED_QUICK);
        TestBattleScene& s = enter(campaignBattle(kTwoWaves));
        ASSERT_DOUBLE_EQ(engine::director().scheduler().timeScale(), 1.5);
        bed.advance(2.1); // to the fight
        ASSERT_TRUE(s.isState(clsBattlescene::StateFighting));
        for (int i = 0; i < shift; ++i) {
            // At a time scale of 1.5 this frame is worth 100 ms of battle, one step. It moves the
            // start of the long frames by 0, 1 or 2 steps.
            frame(0.1 / 1.5);
        }
        for (int frames = 0; frames < 5000 && s.waveChangeAt < 0 && !s.battle->isEnded(); ++frames) {
            // 0.15 s at a scale of 1.5 gives 225 ms: two steps with 25 ms left over, which add up
            // to a third step in some frames.
            frame(0.15);
        }
        EXPECT_EQ(s.hooks, (std::vector<std::string>{"appearance", "wave change"}));
        EXPECT_EQ(s.waveChangeAt, waveBuiltAt);
        // The fixture raises no event after a wave change unless continueWaves is set, so the
        // battle must still stand at the time the wave was built.
        EXPECT_EQ(s.battle->curTime(), waveBuiltAt) << "the new wave did not move before its dialogue";
        // Leaves this scene for the base scene, so that the next shift enters a new battle from
        // its beginning.
        engine::director().popScene();
        bed.advance(ClientBed::kFrameSeconds);
    }
}

// One wave number out of a total, with what must be shown before its fight. fightAfter counts
// seconds from the BattleInfo event: the start effect and the banner take one second each, so wave
// 1 of 3, which has both, fights after 2.
struct BannerCase {
    int wave;
    int waves;
    bool startEffect;
    bool banner;
    double fightAfter;
};

class WaveBanner : public BattleSceneTest, public ::testing::WithParamInterface<BannerCase> {};

// Children that are not effects fail the cast and add nothing, so other nodes in the layer do not
// disturb the count.
int effectsOf(const clsBattlescene& s, int id) {
    int n = 0;
    for (const engine::NodePtr& child : s.effectLayer->children()) {
        const auto* effect = dynamic_cast<const clsEffect*>(child.get());
        n += effect && effect->type() == id;
    }
    return n;
}

// Gives the first armature with the banner's name, or null when there is none. The layer owns it,
// so the pointer must not be used after the banner has removed itself.
engine::Armature* bannerOf(const clsBattlescene& s) {
    for (const engine::NodePtr& child : s.effectLayer->children()) {
        auto* armature = dynamic_cast<engine::Armature*>(child.get());
        if (armature && armature->armatureName() == clsBattlescene::kBannerArmature) {
            return armature;
        }
    }
    return nullptr;
}

// The texture key on the bone's first display. A display without a sprite or texture gives an
// empty string, which then fails the comparison with a path. The bone itself must exist.
std::string skinOf(engine::Armature& banner, const char* bone) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(banner.bone(bone)->display(0));
    return sprite && sprite->texture() ? sprite->texture()->key : std::string();
}

TEST_P(WaveBanner, StartEffectBannerAndFightFollowTheWave) {
    const BannerCase c = GetParam();
    // The cases use wave numbers up to 3, and the banner's skins are expected to come from these
    // files in the writable folder.
    for (int n = 1; n <= 3; ++n) {
        bed.writeImage(std::string(clsBattlescene::kBannerDigitPrefix) + std::to_string(n) + ".png", 40, 40);
    }
    TestBattleScene& s = enter(campaignBattle(kOneWave), false);
    for (const auto& [cell, card] : s.battleObjects) {
        EXPECT_FALSE(card->isVisible()) << "until the appearance";
    }
    // The battle itself has one wave. The numbers are set by hand before BattleInfo is raised, so
    // that the event already finds them.
    s.curBattle = c.wave;
    s.totalBattle = c.waves;
    s.doEvent("BattleInfo");
    double elapsed = 0;
    // Turns times since the event into steps: after advanceTo(1.05), advanceTo(1.9) runs 0.85 s.
    // Times must not decrease.
    const auto advanceTo = [&](double t) {
        bed.advance(t - elapsed);
        elapsed = t;
    };
    advanceTo(ClientBed::kFrameSeconds);
    EXPECT_EQ(effectsOf(s, clsBattlescene::kStartEffect), c.startEffect ? 1 : 0);

    if (c.banner) {
        // The banner follows the start effect, so it is looked for at 1.05 s when there is one and
        // at 0.05 s otherwise.
        advanceTo((c.startEffect ? 1 : 0) + 0.05);
        engine::Armature* banner = bannerOf(s);
        ASSERT_NE(banner, nullptr);
        const std::string digits = clsBattlescene::kBannerDigitPrefix;
        EXPECT_EQ(skinOf(*banner, "diji"),
                  (bed.writable() / (digits + std::to_string(c.wave) + ".png")).string());
        EXPECT_EQ(skinOf(*banner, "huihe"),
                  (bed.writable() / (digits + std::to_string(c.waves) + ".png")).string());
    }
    // Brackets the change of state: for fightAfter 2 the scene must still be waiting at 1.9 s and
    // be fighting at 2.05 s.
    advanceTo(c.fightAfter - 0.1);
    EXPECT_TRUE(s.isState(clsBattlescene::StateBattleInfo));
    if (!c.banner) {
        EXPECT_EQ(bannerOf(s), nullptr);
    }
    advanceTo(c.fightAfter + 0.05);
    EXPECT_TRUE(s.isState(clsBattlescene::StateFighting));
    EXPECT_TRUE(s.bEverythingReady);
    bed.advance(2);
    EXPECT_EQ(bannerOf(s), nullptr) << "the banner removes itself";
}

INSTANTIATE_TEST_SUITE_P(Waves, WaveBanner,
                         ::testing::Values(BannerCase{1, 1, true, false, 1}, BannerCase{1, 3, true, true, 2},
                                           BannerCase{2, 3, false, true, 1}));

// Part seconds are dropped, not rounded: 59999 ms reads 00:59 and 999 ms reads 00:00. Negative
// times are held at zero.
TEST(BattleClock, TheTimeLeftStopsAtZero) {
    const std::pair<double, const char*> cases[] = {
        {90000, "01:30"}, {59999, "00:59"}, {1000, "00:01"},   {999, "00:00"},
        {0, "00:00"},     {-1, "00:00"},    {-30000, "00:00"},
    };
    for (const auto& [left, text] : cases) {
        EXPECT_EQ(clsBattlescene::clockText(left), text) << left;
    }
}

TEST_F(BattleSceneTest, TheClockCountsDownFromTheLimitToZero) {
    TestBattleScene& s = enter(campaignBattle(kLongBattle, 3));
    // Without this the fixture would stop at the first wave change and the battle clock would
    // never pass the limit.
    s.continueWaves = true;
    EXPECT_EQ(s.serviceTime->string(), "01:30");
    bed.advance(2.1);
    ASSERT_TRUE(s.isState(clsBattlescene::StateFighting));
    // Three waves have 150 s; past 90 s the clock rests at 00:00.
    while (s.battle->curTime() < VAR_BATTLE_TIME + 5000 && !s.battle->isEnded()) {
        bed.advance(1);
    }
    // Guards the check below: a battle that ended early would leave the loop without having put
    // the clock past its limit.
    ASSERT_GT(s.battle->curTime(), VAR_BATTLE_TIME) << "the battle must outlast 90 s";
    EXPECT_EQ(s.serviceTime->string(), "00:00");
}

} // namespace
} // namespace test
