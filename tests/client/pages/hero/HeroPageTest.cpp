// The partner screen's shell: the gates of its tab buttons, tab pages made once and kept, and
// the feature ids that open it.

#include "HeroPagesFixture.h"
#include "client/pages/PageManager.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Tags.h"

namespace {

class HeroPageTest : public test::HeroPagesTest {
protected:
    int shownTab() const { return screen().curPage(); }
};

// One row of the gate table. A refused tap leaves tabAfter at the team tab and lists the tip it
// raises; an accepted tap names the new tab and lists no tips.
struct Gate {
    const char* what;
    int leadLevel;
    const char* button;
    int tabAfter;
    std::vector<TipId> tips;
};

TEST_F(HeroPageTest, EachTabButtonAsksItsGateBeforeSwitching) {
    // Each button has a closed and an open row, so a gate stuck either way fails one of them. At
    // level 12 the line-up and recruiting are open while the arrays are still closed, which shows
    // that the gates are separate.
    const Gate gates[] = {
        {"line-up closed at level 1", 1, "btn_buzhen", kHeroSubPageTeam, {3022}},
        {"recruiting closed at level 1", 1, "btn_zhaomu", kHeroSubPageTeam, {3021}},
        {"formation arrays closed at level 12", 12, "btn_fazhen", kHeroSubPageTeam, {3034}},
        {"line-up open at level 12", 12, "btn_buzhen", kHeroSubPageLineup, {}},
        {"recruiting open at level 12", 12, "btn_zhaomu", kHeroSubPageRecruit, {}},
        {"formation arrays open at level 30", 30, "btn_fazhen", kHeroSubPageMatrix, {}},
    };
    for (const Gate& gate : gates) {
        SCOPED_TRACE(gate.what);
        // Builds a new server and screen for the row and clears the tips at its end, so the tips
        // collected below come from this row's tap.
        start(gate.leadLevel, kHeroSubPageTeam);
        tapTab(gate.button);
        EXPECT_EQ(shownTab(), gate.tabAfter);
        std::vector<TipId> tips;
        for (const test::ShownTip& tip : bed.tips()) {
            tips.push_back(tip.id);
        }
        EXPECT_EQ(tips, gate.tips);
    }
}

TEST_F(HeroPageTest, RecruitingWithTooManyPartnersAsksForRefiningFirst) {
    start(30, kHeroSubPageTeam);
    pushHeroes([](HeroBagMsg& bag) {
        // Ids 100 to 199 add a hundred partners at position 0, the bench, clear of the fixture's
        // ids 11 to 16.
        for (InstanceId id = 100; id < 200; ++id) {
            test::addHero(bag, id, g_heroConfig.begin()->id, 0);
        }
    });
    // The push may raise tips of its own, and the count below must cover the tap alone.
    bed.clearTips();
    tapTab("btn_zhaomu");
    EXPECT_EQ(shownTab(), kHeroSubPageTeam);
    ASSERT_EQ(bed.tips().size(), 1U);
    EXPECT_EQ(bed.tips().front().id, 400000);
}

TEST_F(HeroPageTest, TabPagesAreMadeOnFirstUseAndKept) {
    start(30, kHeroSubPageTeam);
    EXPECT_EQ(screen().tabPage(kHeroSubPageLineup), nullptr);
    tapTab("btn_buzhen");
    clsBasePage* lineup = screen().tabPage(kHeroSubPageLineup);
    ASSERT_NE(lineup, nullptr);
    EXPECT_EQ(bed.find("kTagHeroPage/pnl_root/pnl_xinxi/kTagLineupPage"), lineup);
    EXPECT_FALSE(bed.isShown("kTagHeroPage/pnl_root/pnl_xinxi/kTagHeroTeamPage"));
    tapTab("btn_zhenrong");
    EXPECT_FALSE(bed.isShown("kTagHeroPage/pnl_root/pnl_xinxi/kTagLineupPage"));
    EXPECT_TRUE(bed.isShown("kTagHeroPage/pnl_root/pnl_xinxi/kTagHeroTeamPage"));
    tapTab("btn_buzhen");
    EXPECT_EQ(screen().tabPage(kHeroSubPageLineup), lineup);
    // Two children, the team and line-up pages: a hidden page stays in the tree, and coming back
    // to it adds no third.
    EXPECT_EQ(screen().content()->children().size(), 2U);
    EXPECT_TRUE(bed.isShown("kTagHeroPage/pnl_root/pnl_xinxi/kTagLineupPage"));
}

TEST_F(HeroPageTest, TheHomeButtonClosesTheScreen) {
    start(30, kHeroSubPageRecruit);
    tapTab("btn_zhuye");
    EXPECT_EQ(bed.find("kTagHeroPage"), nullptr);
    // The button has already closed the screen, so the pointer is dropped here to keep TearDown()
    // from calling destroy() on it again.
    screen_.reset();
}

TEST_F(HeroPageTest, TheFeatureIdsOpenTheScreenOnTheirTab) {
    start(30, kHeroSubPageTeam);
    // The Team feature leads to the line-up tab, not to the team tab, which is where WashLead
    // goes.
    for (const auto& [feature, tab] : {std::pair{FunctionPage::Team, kHeroSubPageLineup},
                                       std::pair{FunctionPage::Lineup, kHeroSubPageLineup},
                                       std::pair{FunctionPage::Recruit, kHeroSubPageRecruit},
                                       std::pair{FunctionPage::Matrix, kHeroSubPageMatrix},
                                       std::pair{FunctionPage::WashLead, kHeroSubPageTeam}}) {
        auto page = std::dynamic_pointer_cast<clsHeroPage>(GetPageManager().createFunctionPage(feature));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->tag(), kTagHeroPage);
        EXPECT_EQ(page->curPage(), tab);
    }
}

} // namespace
