// The activity hall: its tabs and gates, the sub-pages made once and kept, the glow, the ended
// cornucopia's tab, the red-dot rules, the tick and the way home.

#include "ActivityFixture.h"
#include "client/scene/main/MainScene.h"
#include "client/utils/Lookup.h"
#include "client/utils/game/GameGlobals.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Scene.h"
#include "platform/ui/ScrollView.h"
#include "support/client/ScreenReference.h"

#include <algorithm>

namespace {

using test::ActivityTest;

// Tab 6 (weapon forge) opens at level 28, tabs 8 and 9 at 27 and 26; the rest are open at 25.
constexpr int kLevel = 25;
constexpr int kWeaponTip = 3013;

// All cases share one login and differ only in the feature the hall is opened on. Ids and tags are
// separate numbers: the glow is checked by tab id, the sub-page by its tag.
TEST_F(ActivityTest, OpensOnTheTabOfEachFeaturePage) {
    ASSERT_NO_FATAL_FAILURE(start(kLevel));
    const struct {
        std::optional<FunctionPage> feature;
        int tab;
        int tag;
    } cases[] = {
        {std::nullopt, 1, kTagActivityFreeStaminaPage},
        {FunctionPage::CrazyDrop, 2, kTagActivityCrazyDropPage},
        {FunctionPage::Rank, 5, kTagActivityBankPage},
        {FunctionPage::DanMake, 7, kTagActivityDanPage},
        // The gate is the tab buttons' business: a feature page shows a closed tab all the same.
        {FunctionPage::WeaponMake, 6, kTagActivityWeaponMakePage},
        {FunctionPage::GainExpDan, 11, kTagActivityGainExpDanPage},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.tab);
        ASSERT_NO_FATAL_FAILURE(openHall(each.feature));
        // Exactly one entry: opening on tab 7, say, must not also make the default sub-page of tab
        // 1.
        EXPECT_EQ(madeSubPages(), std::vector<int>{each.tag});
        EXPECT_EQ(shownSubPage(), each.tag);
        EXPECT_TRUE(bed.isShown(subPage(each.tag))) << "a direct child of pnl_content";
        EXPECT_EQ(glowing(), std::vector<int>{each.tab});
        // The hall keeps the sub-pages it made, so it is removed between cases; otherwise the next
        // case would find the page of the previous one in madeSubPages().
        bed.scene()->removeChildByTag(kTagActivityPage);
        bed.advance(0.1);
    }
    EXPECT_EQ(sent(), std::vector<std::string>{}) << "opening sends nothing";
}

// One hall is used throughout, so every check builds on the taps before it: first the closed tab
// 6, then the open tab 4 twice, then back to tab 1.
TEST_F(ActivityTest, AClosedTabShowsItsTipAndAnOpenOneIsMadeOnceAndKept) {
    ASSERT_NO_FATAL_FAILURE(start(kLevel, [](loopback::PlayerSave& save) {
        // The cornucopia's event runs another hour, so its tab shows.
        save.playerinfo->set_cornucopiacd(static_cast<std::int64_t>(kCalendarStart) + 3600);
    }));
    ASSERT_NO_FATAL_FAILURE(openHall());
    // Kept as a pointer to compare at the end: an equal tag would not show whether the page was
    // made a second time.
    clsActivitySubPage* first = hall()->subPage(ActivitySubPage::FreeStamina);

    ASSERT_NO_FATAL_FAILURE(tap(tab(6)));
    EXPECT_EQ(tipIds(), std::vector<TipId>{kWeaponTip});
    bed.advance(1.5); // the tip's strip passes
    // The refused tap must leave no trace: no sub-page made for tab 6, the old one still visible
    // and the glow still on tab 1.
    EXPECT_EQ(madeSubPages(), std::vector<int>{kTagActivityFreeStaminaPage});
    EXPECT_EQ(shownSubPage(), kTagActivityFreeStaminaPage);
    EXPECT_EQ(glowing(), std::vector<int>{1});

    ASSERT_NO_FATAL_FAILURE(tap(tab(4)));
    EXPECT_EQ(madeSubPages(), (std::vector<int>{kTagActivityFreeStaminaPage, kTagActivityCornucopiaPage}));
    EXPECT_EQ(shownSubPage(), kTagActivityCornucopiaPage);
    EXPECT_EQ(glowing(), std::vector<int>{4});
    // A second tap on the selected tab must neither hide its page nor add another glow.
    ASSERT_NO_FATAL_FAILURE(tap(tab(4)));
    EXPECT_EQ(shownSubPage(), kTagActivityCornucopiaPage);
    EXPECT_EQ(glowing(), std::vector<int>{4}) << "one glow, on the selected tab";

    ASSERT_NO_FATAL_FAILURE(tap(tab(1)));
    EXPECT_EQ(hall()->subPage(ActivitySubPage::FreeStamina), first) << "the same sub-page again";
    EXPECT_EQ(shownSubPage(), kTagActivityFreeStaminaPage);
    EXPECT_EQ(glowing(), std::vector<int>{1});

    // Ids end at 11, so 12 matches no tab. The pages are hidden but the glow stays on tab 1,
    // because no other tab was selected.
    hall()->showSubPage(12);
    EXPECT_EQ(shownSubPage(), 0) << "an unknown id hides every sub-page";
    EXPECT_EQ(glowing(), std::vector<int>{1});
    EXPECT_EQ(sent(), std::vector<std::string>{});
}

// The tabs shown, left to right, with their x ranges.
std::vector<std::pair<double, double>> shownTabs(const clsActivityPage& hall) {
    // A button's position is taken as its centre: one at x 100 with a width of 60 gives the range
    // 70 to 130. Hidden buttons are left out, and sorting the pairs orders them by left edge,
    // whatever the order of the tab table.
    std::vector<std::pair<double, double>> ranges;
    for (const ActivityTab& each : activityTabs()) {
        const ui::Widget* button = hall.tabButton(each.id);
        if (button != nullptr && button->isVisible()) {
            const double half = button->contentSize().width / 2;
            ranges.emplace_back(button->position().x - half, button->position().x + half);
        }
    }
    std::ranges::sort(ranges);
    return ranges;
}

TEST_F(ActivityTest, AnEndedCornucopiaTakesItsTabOutAndTheRowClosesWithoutOverlap) {
    // Either condition alone hides the tab: eight uses with an hour left, or no use at all with
    // the clock ten seconds past. Only uses and time left together keep it.
    const struct {
        const char* what;
        int count;
        std::int64_t secondsLeft;
        bool hidden;
    } cases[] = {
        {"all eight uses made", 8, 3600, true},
        {"the event's clock at 0", 0, -10, true},
        {"uses and time left", 3, 3600, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        ASSERT_NO_FATAL_FAILURE(start(kLevel, [&](loopback::PlayerSave& save) {
            save.playerinfo->set_cornucopiacount(each.count);
            // The end is counted from the client's clock as each round starts, not from
            // kCalendarStart, since earlier rounds have let time pass.
            save.playerinfo->set_cornucopiacd(static_cast<std::int64_t>(getClientTime()) + each.secondsLeft);
        }));
        // Opened by feature, not by a tap, because in two of the cases there is no visible tab to
        // tap.
        ASSERT_NO_FATAL_FAILURE(openHall(FunctionPage::Cornucopia));
        const auto* list = getwidget<ui::ScrollView>(&hall()->uiRoot(), clsActivityPage::kTabList);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(!hall()->tabButton(ActivitySubPage::Cornucopia)->isVisible(), each.hidden);
        const auto tabs = shownTabs(*hall());
        // Eleven tabs, or ten without the cornucopia's. Fatal on a mismatch, since the loop and
        // tabs.back() below need a filled list.
        ASSERT_EQ(tabs.size(), each.hidden ? 10U : 11U);
        for (std::size_t i = 1; i < tabs.size(); ++i) {
            // The small tolerance absorbs rounding in the halved widths. The two checks bound the
            // distance from both sides: neighbours may touch or stand up to 10 apart, so a tab
            // that kept its old place behind the missing one would fail the second check.
            EXPECT_GE(tabs[i].first, tabs[i - 1].second - 1e-6) << "tab " << i << " lies on the one before";
            EXPECT_LE(tabs[i].first - tabs[i - 1].second, 10) << "a gap before tab " << i;
        }
        // The inner container limits how far the row scrolls; if it were narrower than the last
        // right edge, that tab could not be brought fully into view.
        EXPECT_GE(list->innerContainerSize().width, tabs.back().second)
            << "the last tab stays inside the row";
        EXPECT_EQ(shownSubPage(), kTagActivityCornucopiaPage) << "its sub-page shows all the same";
        bed.scene()->removeChildByTag(kTagActivityPage);
    }
}

// The dots are read right after the hall opens, so they reflect the record as it was at login.
// Each case starts a new server with its own record.
TEST_F(ActivityTest, RedDotsAtEntryFollowTheRecordAndTheGates) {
    // Read once and captured by value in the cases. The rounds take some seconds, which the
    // margins of 600 and 3600 seconds outlast, so a running cool-down is still running when its
    // case is reached.
    const std::int64_t now = static_cast<std::int64_t>(getClientTime());
    const struct {
        const char* what;
        std::function<void(PlayerInfoMsg&)> fill;
        std::vector<int> dots; // among tabs 2, 3, 7, 10, 11 and the gated 6 and 9
    } cases[] = {
        {"everything due",
         [](PlayerInfoMsg& info) {
             // The alchemy record is left unset here, and tab 7 still gets its dot: a furnace with
             // nothing in it counts as due.
             info.set_crazydropcount(0);
             info.set_roundreward(false);
             info.set_gaintreasureexpcount(0);
             info.set_gainexpdancount(0);
         },
         {2, 3, 7, 10, 11}},
        {"everything taken",
         [now](PlayerInfoMsg& info) {
             info.set_crazydropcount(2);
             info.set_roundreward(true);
             info.mutable_danmakerecord()->set_refinetype(2);
             info.mutable_danmakerecord()->set_refinecd(now + 3600);
             info.set_gaintreasureexpcount(99);
             info.set_gainexpdancount(99);
         },
         {}},
        {"games left but the cool-down running; the furnace's clock run out",
         [now](PlayerInfoMsg& info) {
             // One game is played and one is left, but the cool-down has ten minutes to go, so tab
             // 2 stays without a dot. The furnace's clock ended a second ago, which is enough for
             // tab 7.
             info.set_crazydropcount(1);
             info.set_crazydropcd(now + 600);
             info.set_roundreward(true);
             info.mutable_danmakerecord()->set_refinetype(1);
             info.mutable_danmakerecord()->set_refinecd(now - 1);
             info.set_gaintreasureexpcount(99);
             info.set_gainexpdancount(99);
         },
         {7}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        ASSERT_NO_FATAL_FAILURE(
            start(kLevel, [&](loopback::PlayerSave& save) { each.fill(*save.playerinfo); }));
        ASSERT_NO_FATAL_FAILURE(openHall());
        std::vector<int> dots;
        // Tabs 4 and 5 are looked at although no case lists them, so a stray dot there fails the
        // comparison. Tabs 6 and 9 are closed at level 25 and must stay without a dot even when
        // everything is due.
        for (const int id : {2, 3, 4, 5, 6, 7, 9, 10, 11}) {
            if (dotShown(id)) {
                dots.push_back(id);
            }
        }
        EXPECT_EQ(dots, each.dots);
        bed.scene()->removeChildByTag(kTagActivityPage);
    }
}

TEST_F(ActivityTest, TheTickRefreshesTheDotsOfTheSubPagesMadeAndThePushRedraws) {
    ASSERT_NO_FATAL_FAILURE(start(kLevel, [](loopback::PlayerSave& save) {
        save.playerinfo->set_crazydropcount(0);
        save.playerinfo->set_roundreward(false);
    }));
    // Opening on the crazy drop makes only that sub-page, which is what sets tabs 2 and 3 apart
    // below, although both start with a dot.
    ASSERT_NO_FATAL_FAILURE(openHall(FunctionPage::CrazyDrop));
    ASSERT_TRUE(dotShown(2));
    ASSERT_TRUE(dotShown(3));
    // Both games played and the spin taken, as a push brings them.
    pushPlayer([](PlayerInfoMsg& info) {
        // Both changes come in one push, so any difference between the two dots afterwards comes
        // from the sub-pages and not from the data.
        info.set_crazydropcount(2);
        info.set_roundreward(true);
    });
    bed.advance(0.1);
    EXPECT_FALSE(dotShown(2)) << "the crazy drop's sub-page is made: its rule runs with the tick";
    EXPECT_TRUE(dotShown(3)) << "the roulette's is not: its dot waits for the next entry";
}

TEST_F(ActivityTest, TheWayHomeClosesTheHallAndStopsItsTick) {
    ASSERT_NO_FATAL_FAILURE(start(kLevel));
    ASSERT_NO_FATAL_FAILURE(openHall());
    // Counted while the hall is open, so its tick is included; the number must be lower once the
    // hall is gone.
    const std::size_t entries = engine::director().scheduler().entryCount();
    ASSERT_NO_FATAL_FAILURE(tap("kTagActivityPage/pnl_root/pnl_biaoqian/btn_zhuye"));
    bed.advance(1.5);
    EXPECT_EQ(hall(), nullptr);
    EXPECT_LT(engine::director().scheduler().entryCount(), entries) << "the tick ends with the hall";
    EXPECT_TRUE(GetMainScene()->uiRoot().isVisible()) << "the hub's widgets show again";
}

TEST_F(ActivityTest, ReferenceImage) {
    ASSERT_NO_FATAL_FAILURE(start(kLevel, [](loopback::PlayerSave& save) {
        save.playerinfo->set_crazydropcount(0);
        save.playerinfo->set_roundreward(false);
    }));
    ASSERT_NO_FATAL_FAILURE(openHall());
    bed.advance(1);
    test::expectScreenLikeReference(bed, "activityHall.png", "activity-");
    // The picture comparison works on the whole screen; this check names the pictures that could
    // not be made.
    EXPECT_EQ(log.missingPictures(), std::vector<std::string>{}) << "every picture of the hall is made";
}

} // namespace
