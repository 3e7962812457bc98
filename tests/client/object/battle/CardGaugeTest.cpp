// The gauge rules of the card's tick: full gauges, the enemies' early ultimate and its timer,
// the hand hint and the skill button.

#include "CardFixture.h"
#include "client/object/battle/HeroObject.h"
#include "client/object/battle/NpcObject.h"
#include "client/user/ClientUser.h"
#include "common/logic/battle/BattleEnums.h"
#include "common/logic/define/Constants.h"
#include "platform/ui/Button.h"

#include <ostream>

#include <playerinfo.pb.h>

namespace {

using test::CardTest;
using test::RecordingScene;

// Follows one hero gauge through full, spent and full again. The button tracks each change, while
// the scene is called for the first full gauge only.
TEST_F(CardTest, AFullGaugeCallsTheSceneOnceAndTheHeroButtonFollowsEveryFullGauge) {
    const UnitColumns data = row();
    auto card = makeCard<clsHeroObject>(kHeroCell, data);
    EXPECT_FALSE(card->btn_skill()->isEnabled());

    // 10000 is a full gauge; the tick, not the assignment, makes the card notice it.
    unit(kHeroCell).sp = 10000;
    card->onTick(0);
    EXPECT_EQ(card->spBar()->getState(), "StateCompeted");
    EXPECT_TRUE(card->btn_skill()->isEnabled());
    EXPECT_TRUE(card->bHadUsedSkill);
    EXPECT_EQ(hooks.spFull, std::vector<int>{kHeroCell});

    // Spent without the button (auto skill): disabled and filling again at once.
    unit(kHeroCell).sp = 0;
    card->onTick(0);
    EXPECT_FALSE(card->btn_skill()->isEnabled());
    EXPECT_EQ(card->spBar()->getState(), "StateAbsorpting");
    EXPECT_DOUBLE_EQ(card->spBar()->getPercent(), 0);

    unit(kHeroCell).sp = 10000;
    card->onTick(0);
    EXPECT_TRUE(card->btn_skill()->isEnabled());
    EXPECT_EQ(hooks.spFull, std::vector<int>{kHeroCell}) << "the scene hears the first full gauge only";
    bed.advance(3);
    // A hero's full gauge starts no timer: even three seconds later nobody has asked for the
    // ultimate, which waits for the button.
    EXPECT_TRUE(hooks.useSkill.empty());
}

TEST_F(CardTest, AnEnemyNearlyFullAsksForItsUltimateTwoSecondsLater) {
    const UnitColumns data = row();
    auto early = makeCard<clsNpcObject>(1, data);
    auto together = makeCard<clsNpcObject>(3, data);
    // 9900 of 10000 is already enough for an enemy to announce itself and start the two second
    // wait.
    unit(1).sp = 9900;
    unit(3).sp = 10000; // bar and rage in the same frame: the full rule comes first
    early->onTick(0);
    together->onTick(0);
    EXPECT_EQ(hooks.spFull, (std::vector<int>{1, 3}));
    EXPECT_EQ(early->spBar()->getState(), "StateAbsorpting") << "an npc's gauge never turns full";
    bed.advance(1.9);
    // A further tick during the wait must not start a second timer or a second announcement; the
    // single entries below would become two.
    early->onTick(0);
    EXPECT_TRUE(hooks.useSkill.empty());
    bed.advance(0.2);
    // At 2.1 seconds only cell 1 has asked. Cell 3 was completely full at its first tick, took the
    // other rule and got no timer.
    EXPECT_EQ(hooks.useSkill, std::vector<int>{1});
    EXPECT_EQ(hooks.spFull, (std::vector<int>{1, 3}));
}

// The kind of card decides here, not the side: a hero card in an enemy cell reaches StateCompeted,
// which an npc card does not.
TEST_F(CardTest, AHeroKindOnTheUpperSideTurnsFullLikeAPlayersCard) {
    const UnitColumns data = row();
    auto card = makeCard<clsHeroObject>(kEnemyCell, data);
    unit(kEnemyCell).sp = 10000;
    card->onTick(0);
    EXPECT_EQ(card->spBar()->getState(), "StateCompeted");
    EXPECT_TRUE(card->btn_skill()->isEnabled());
}

TEST_F(CardTest, LeavingTheBattleDropsTheEnemysPendingUltimate) {
    const UnitColumns data = row();
    auto card = makeCard<clsNpcObject>(kEnemyCell, data);
    // 9950 starts the timer, so a call is pending when the scene cancels it.
    unit(kEnemyCell).sp = 9950;
    card->onTick(0);
    hooks.cancelObjectCalls(); // the scene's cleanup
    bed.advance(3);
    EXPECT_TRUE(hooks.useSkill.empty());

    // A scene that is gone takes its calls with it.
    std::vector<int> heard;
    // Writes to a list owned by the test, because the scene is destroyed before the result is
    // checked.
    struct Gone : RecordingScene {
        explicit Gone(std::vector<int>& out) : out_(out) {}
        void onObjectUseSkill(int cell) override { out_.push_back(cell); }
        std::vector<int>& out_;
    };
    auto gone = std::make_unique<Gone>(heard);
    auto other = makeCard<clsNpcObject>(1, data);
    // makeCard attaches the card to hooks, so the scene has to be swapped before the tick that
    // starts the timer.
    other->setScene(gone.get());
    unit(1).sp = 9950;
    other->onTick(0);
    // Destroyed with the call still pending; the three seconds that follow run past the moment it
    // was due.
    gone.reset();
    bed.advance(3);
    EXPECT_TRUE(heard.empty());
}

// The hint depends on the level held by g_User, not on the battle's own copy of the hero, so the
// level is set through a hero bag update.
void setLeadLevel(int level) {
    HeroBagMsg bag;
    HeroMsg& lead = *bag.add_heros();
    lead.set_id(1);
    lead.set_type(VAR_LEAD_HERO[0]);
    lead.set_postion(1);
    lead.set_level(level);
    g_User.updateHeroInfo(bag);
}

struct HintCase {
    const char* what;
    double fullSeconds;
    int level;
    // False drops the rage to half after the wait, to show that time alone does not keep the hint
    // up.
    bool fullNow;
    bool shown;
};

void PrintTo(const HintCase& c, std::ostream* os) {
    *os << c.what;
}

class HandHint : public CardTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(HandHint, ShowsAfterTwoSecondsOfFullRageForNewPlayers) {
    const HintCase& c = GetParam();
    setLeadLevel(c.level);
    const UnitColumns data = row();
    auto card = makeCard<clsHeroObject>(kHeroCell, data);
    unit(kHeroCell).sp = 10000;
    // The first tick turns the gauge full with no time passed; the second supplies the seconds to
    // be counted.
    card->onTick(0);
    card->onTick(c.fullSeconds);
    if (!c.fullNow) {
        // Five is well past the two second limit, so only the rage of 5000 can be what hides the
        // hint.
        card->spBar()->showTipCount = 5; // as if it had been full long ago
        unit(kHeroCell).sp = 5000;
        card->onTick(0.1);
    }
    EXPECT_EQ(card->handTip()->isVisible(), c.shown);
}

// Both limits are inclusive: exactly 2 seconds at level 10 shows the hint, while 1.9 seconds or
// level 11 does not.
const HintCase kHints[] = {
    {"two seconds full", 2, 10, true, true},
    {"not yet two seconds", 1.9, 1, true, false},
    {"above level 10", 3, 11, true, false},
    {"rage no longer full", 3, 1, false, false},
};

INSTANTIATE_TEST_SUITE_P(Table, HandHint, ::testing::ValuesIn(kHints));

TEST_F(CardTest, TheHandHintHidesAgainOnceTheGaugeIsReleased) {
    const UnitColumns data = row();
    auto card = makeCard<clsHeroObject>(kHeroCell, data);
    unit(kHeroCell).sp = 10000;
    card->onTick(0);
    card->onTick(2.5);
    EXPECT_TRUE(card->handTip()->isVisible());
    ASSERT_TRUE(bed.tap(path(kHeroCell, "pnl_card/btn_skill")));
    // The tap starts the count again from zero, so the next tick of 0.1 is far short of two
    // seconds and the hint goes.
    EXPECT_EQ(card->spBar()->showTipCount, 0);
    card->onTick(0.1);
    EXPECT_FALSE(card->handTip()->isVisible());
}

TEST_F(CardTest, TheSkillButtonAsksForTheUltimateOrTellsItIsBlocked) {
    const UnitColumns data = row();
    auto card = makeCard<clsHeroObject>(kHeroCell, data);
    unit(kHeroCell).sp = 10000;
    card->onTick(0);

    // With the ultimate blocked, a tap gives a tip and changes nothing else: the gauge stays full
    // and the button enabled, so the player can try again once the block ends.
    unit(kHeroCell).state.set(FvField::flags, static_cast<double>(kFlagNoUltimate));
    ASSERT_TRUE(unit(kHeroCell).isDisableSp());
    ASSERT_TRUE(bed.tap(path(kHeroCell, "pnl_card/btn_skill")));
    ASSERT_EQ(bed.tips().size(), 1u);
    EXPECT_EQ(bed.tips()[0].id, 2100);
    EXPECT_TRUE(card->btn_skill()->isEnabled());
    EXPECT_EQ(card->spBar()->getState(), "StateCompeted");
    EXPECT_TRUE(hooks.useSkill.empty());
    EXPECT_EQ(battle->pendingUltimate(), nullptr);

    unit(kHeroCell).state.set(FvField::flags, 0);
    bed.advance(0.2);
    ASSERT_TRUE(bed.tap(path(kHeroCell, "pnl_card/btn_skill")));
    EXPECT_EQ(hooks.useSkill, std::vector<int>{kHeroCell});
    EXPECT_FALSE(card->btn_skill()->isEnabled());
    EXPECT_EQ(card->spBar()->getState(), "StateAbsorpting");
    // The accepted tap reaches both the scene and the battle, where the ultimate now waits for
    // this unit. The tip count of 1 below shows that this tap added no tip.
    EXPECT_EQ(battle->pendingUltimate(), &unit(kHeroCell));
    EXPECT_EQ(bed.tips().size(), 1u);
}

} // namespace
