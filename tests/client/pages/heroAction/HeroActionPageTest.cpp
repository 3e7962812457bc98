// The cultivation screen's shell: the partner each tab button passes, the tab pages made once
// and kept, and the evolution tab's blocker.

#include "HeroActionFixture.h"
#include "client/pages/heroAction/EvolvePage.h"
#include "client/pages/heroAction/TrainPage.h"
#include "common/logic/define/Tags.h"

namespace {

using test::HeroActionTest;

class HeroActionPageTest : public HeroActionTest {};

// Opening with the lead on the evolution tab is allowed, so the refusal comes from the training
// tab alone. The switch itself still happens: the current type becomes training and the last type
// evolution, while the training page is left with no partner. The shared partner stays the lead,
// so the other tabs still have one to work on.
TEST_F(HeroActionPageTest, TheTrainingButtonRefusesTheLeadAndShowsAnEmptyTab) {
    start({}, kHeroActionEvolve, kLead);
    tapTab("btn_xiulian");
    EXPECT_EQ(screen().kCurrentActionType(), kHeroActionTrain);
    EXPECT_EQ(screen().kLastActionType(), kHeroActionEvolve);
    EXPECT_EQ(tipIds(), std::vector<TipId>{20502});
    EXPECT_FALSE(train().heroID());
    EXPECT_EQ(screen().getData()->id, kLead) << "a refusal changed the shared partner";
}

struct RebirthCase {
    const char* what;
    InstanceId shared;
    std::vector<TipId> tips;
};

// Both cases reach the rebirth tab, so the tip is the only sign of a refusal. kA stands in the
// team and yields 20508; kBench does not and yields no tip.
TEST_F(HeroActionPageTest, TheRebirthButtonRefusesTeamMembers) {
    const RebirthCase cases[] = {
        {"a team member", kA, {20508}},
        {"a benched partner above level 1", kBench, {}},
    };
    for (const RebirthCase& each : cases) {
        SCOPED_TRACE(each.what);
        start({}, kHeroActionEvolve, each.shared);
        tapTab("btn_chongsheng");
        EXPECT_EQ(screen().kCurrentActionType(), kHeroActionRebirth);
        EXPECT_EQ(tipIds(), each.tips);
    }
}

TEST_F(HeroActionPageTest, TabsAreMadeOnceAndRedrawnWithTheSharedPartner) {
    start({.levelA = 10});
    clsTrainPage* made = &train();
    // The arrow moves only the page's own partner, from kA to kB. Leaving the tab and returning
    // hands the page the shared partner again, which is still kA.
    tap(kTrain + "btn_right");
    ASSERT_EQ(train().heroID(), kB);
    tapTab("btn_jinjie");
    EXPECT_FALSE(bed.isShown(kScreen + "pnl_xinxi/kTagTrainPage"));
    tapTab("btn_xiulian");
    EXPECT_EQ(&train(), made);
    EXPECT_EQ(train().heroID(), kA) << "the arrows' partner did not give way to the shared one";
    // The training and evolution pages are the two children. Returning to a tab adds no third one,
    // as the unchanged page address also shows.
    EXPECT_EQ(screen().content()->children().size(), 2U);
}

struct BlockerCase {
    const char* what;
    // The partner's rank has materials to fly; without, nothing ever reports an end.
    bool materials;
};

TEST_F(HeroActionPageTest, TheEvolutionBlockerAlwaysGoes) {
    for (const BlockerCase& each : {BlockerCase{"materials fly", true}, BlockerCase{"no materials", false}}) {
        SCOPED_TRACE(each.what);
        start({.levelA = 40, .typeA = kEvolvable}, kHeroActionEvolve, kA);
        // The clear below needs a list to empty. An absent list means something else here: that
        // the rank has no next one.
        ASSERT_TRUE(evolve().needItems());
        if (!each.materials) {
            // The record keeps the evolvable type, the tab a rank with nothing to spend.
            const_cast<std::optional<LootList>&>(evolve().needItems())->clear();
        }
        evolve().playEffect();
        EXPECT_NE(screen().childByTag(clsEvolvePage::kBlockerTag), nullptr);
        // Half a second beyond the limit is enough for either case, whether flying materials
        // reported an end or only the time ran out.
        bed.advance(clsEvolvePage::kBlockerSeconds + 0.5);
        EXPECT_EQ(screen().childByTag(clsEvolvePage::kBlockerTag), nullptr);
    }
}

TEST_F(HeroActionPageTest, EvolvingSendsOnlyForARankWithANextOne) {
    start({.levelA = 40, .typeA = kEvolvable}, kHeroActionEvolve, kA);
    tap(kScreen + "pnl_xinxi/kTagEvolvePage/pnl_root/pnl_jinjiexinxi/btn_kaishijinjie");
    deliverAnswer("advandHeroResponse");
    EXPECT_EQ(g_User.heros.at(kA).type, kEvolvable + 1);
    EXPECT_EQ(sent(), std::vector<std::string>{"advanceHero 12"});
    // The blocker has to be gone before the second tap, so that the missing next rank alone
    // decides what that tap does.
    bed.advance(clsEvolvePage::kBlockerSeconds + 0.5);
    EXPECT_EQ(screen().childByTag(clsEvolvePage::kBlockerTag), nullptr);
    EXPECT_FALSE(evolve().needItems());
    tap(kScreen + "pnl_xinxi/kTagEvolvePage/pnl_root/pnl_jinjiexinxi/btn_kaishijinjie");
    EXPECT_EQ(tipIds(), std::vector<TipId>{20404});
    // The list runs from start(), so the single line is still the first tap's request; the second
    // tap added only tip 20404.
    EXPECT_EQ(sent(), std::vector<std::string>{"advanceHero 12"});
}

TEST_F(HeroActionPageTest, TheLevelShowsThePartnersOwnAlsoAtTheHighestRank) {
    start({.levelA = 40, .typeA = kEvolvable}, kHeroActionEvolve, kA);
    const std::string level =
        kScreen + "pnl_xinxi/kTagEvolvePage/pnl_root/pnl_jinjiexinxi/pnl_jichuxinxi/lba_lev1";
    EXPECT_EQ(bed.text(level), "40");
    // The same partner at the highest rank and another level, right after the evolvable one.
    OwnedHero& partner = g_User.heros.at(kA);
    partner.type = kEvolvable + 1;
    partner.level = 45;
    evolve().initView(&partner);
    ASSERT_FALSE(evolve().needItems()) << "the rank after it was meant to be the highest";
    EXPECT_EQ(bed.text(level), "45");
}

} // namespace
