// The activity hall's free-stamina, catch-the-treasure and roulette tabs against the loopback
// server: the fruit in and out of the meal windows, the entry's free and bought games, and the
// roulette through its day cycle with the empty board guarded.

#include "CH/ch_activity/RoundReward.h"
#include "LoopbackPageFixture.h"
#include "client/Session.h"
#include "client/pages/PageManager.h"
#include "client/pages/activity/ActivityPage.h"
#include "client/pages/activityGames/ActivityRequests.h"
#include "client/pages/activityGames/CrazyDropSubPage.h"
#include "client/pages/activityGames/FreeStaminaSubPage.h"
#include "client/pages/activityGames/RoundRewardSubPage.h"
#include "client/pages/crazyDrop/CrazyDropPage.h"
#include "client/pages/crazyDrop/CrazyDropPages.h"
#include "client/utils/response/EventResponse.h"
#include "platform/host/core/Clock.h"
#include "support/loopback/LoopbackClient.h"
#include "tools/gameServer/GameServer.h"

#include <ctime>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using testing::ElementsAre;

// Starting values of every save here. The checks are written as differences from them, such as
// kStartGems - 100.
constexpr std::int64_t kStartStamina = 60;
constexpr std::int64_t kStartGems = 1000;

// A local time of a fixed day.
double localAt(int hour, int minute, int second) {
    std::tm parts{};
    parts.tm_year = 2027 - 1900;
    parts.tm_mon = 5;
    parts.tm_mday = 14;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    // A negative value lets the conversion find out whether daylight saving time applies on that
    // day. Years count from 1900 and months from 0, so 5 is June.
    parts.tm_isdst = -1;
    return host::fromLocalTime(parts).value_or(0);
}

// Runs the three game tabs on a clock that the tests set themselves. Each test prepares the save
// through startServer(), opens its tab with open(), and after a change of clock or record calls
// the tab's update() to have it redrawn.
class ActivityGames : public test::LoopbackPageTest {
protected:
    // Noon lies inside the first meal window (11:00 to 14:00), so a test can claim the fruit
    // without moving the clock.
    ActivityGames() : LoopbackPageTest(localAt(12, 0, 0)) {}

    void TearDown() override {
        // A test may have left the hall or the game page open, or may never have opened them, so
        // both are looked up first.
        if (clsActivityPage* hall = clsActivityPage::running()) {
            hall->destroy();
        }
        if (engine::Node* game = bed.find("kTagCrazyDropPage")) {
            game->removeFromParent();
        }
        // The pending marks are reached through free functions and not through this fixture. A
        // test that ends with a request open would otherwise leave the next one unable to send.
        freeStaminaRequest().answered();
        crazyDropRequestPending().answered();
        LoopbackPageTest::TearDown();
    }

    // Fills in a player with nothing claimed or played yet and lets the test change that through
    // fill, which runs last and so overrides the defaults. It returns once the client has received
    // the player's stamina. fill is called without a check and must not be empty.
    void startServer(const std::function<void(PlayerInfoMsg&)>& fill) {
        loopback::ServerOptions options;
        PlayerInfoMsg& player = test::addPlayer(options.save);
        player.set_stamina(kStartStamina);
        player.set_gem(kStartGems);
        player.set_vip(0);
        player.set_freestamina1(false);
        player.set_freestamina2(false);
        player.set_freestamina3(false);
        player.set_crazydropcount(0);
        player.set_crazydropgemcount(0);
        player.set_crazydropcd(0);
        player.set_roundreward(false);
        // One bit for each roulette slot, the lowest for slot 1; 0xFF puts all eight prizes on the
        // board.
        player.set_roundrewardflag(0xFF);
        fill(player);
        test::addLead(options.save, 1, VAR_LEAD_HERO[0], 20);
        ASSERT_NO_FATAL_FAILURE(
            LoopbackPageTest::startServer(std::move(options), [] { return g_User.stamina.has_value(); }));
    }

    // The hall opened on the tab's feature page, as the program opens it; the tab it made.
    template <class Page>
    Page& open(FunctionPage feature, ActivitySubPage id) {
        GetPageManager().showFunctionPage(feature);
        bed.advance(1);
        clsActivityPage* hall = clsActivityPage::running();
        Page* page = hall != nullptr ? hall->subPageAs<Page>(id) : nullptr;
        if (page == nullptr) {
            throw std::logic_error("the hall did not make the tab");
        }
        return *page;
    }
    static std::string tabPath(const engine::Node& tab) {
        return "kTagActivityPage/pnl_root/pnl_content/" + std::to_string(tab.tag()) + "/pnl_root/";
    }
};

TEST_F(ActivityGames, FreeStaminaShowsTheFruitInsideAnUnclaimedMealWindowOnly) {
    // Marks the second meal as claimed. That is why 17:30 expects no fruit in the table below,
    // while the first and third windows show it.
    ASSERT_NO_FATAL_FAILURE(startServer([](PlayerInfoMsg& player) { player.set_freestamina2(true); }));
    clsFreeStaminaSubPage& tab =
        open<clsFreeStaminaSubPage>(FunctionPage::FreeStamina, ActivitySubPage::FreeStamina);
    const std::string fruit = tabPath(tab) + "btn_shenxianguo";
    struct Case {
        int hour, minute, second;
        bool shown;
    };
    for (const Case& at :
         {Case{10, 59, 59, false}, Case{11, 0, 0, true}, Case{13, 59, 59, true}, Case{14, 0, 0, false},
          Case{17, 30, 0, false}, Case{21, 0, 0, true}, Case{22, 59, 59, true}, Case{23, 0, 0, false}}) {
        setCalendar(localAt(at.hour, at.minute, at.second));
        // Moving the clock alone does not redraw the tab within this loop, so update() applies the
        // new time.
        tab.update();
        EXPECT_EQ(bed.isShown(fruit), at.shown) << at.hour << ":" << at.minute << ":" << at.second;
    }
    EXPECT_EQ(tab.armature()->currentMovement(), "3") << "the window closed while the tree was ripe";
    EXPECT_EQ(bed.text(tabPath(tab) + "lba_time"), "23:00:00");
}

TEST_F(ActivityGames, FreeStaminaClaimedOnceInItsWindowAndRefusedOutsideIt) {
    ASSERT_NO_FATAL_FAILURE(startServer([](PlayerInfoMsg&) {}));
    clsFreeStaminaSubPage& tab =
        open<clsFreeStaminaSubPage>(FunctionPage::FreeStamina, ActivitySubPage::FreeStamina);
    const std::string fruit = tabPath(tab) + "btn_shenxianguo";
    ASSERT_TRUE(bed.tap(fruit));
    bed.advance(0.15);
    // The first request has no answer yet, so this tap must not send another one; the check of
    // sent() below proves it.
    ASSERT_TRUE(bed.tap(fruit)) << "a double tap";
    ASSERT_TRUE(test::deliverUntil(*server, [] { return g_User.freeStamina1 == true; }));
    // The changed record and the end of the request are separate events, so both are awaited
    // before the checks.
    ASSERT_TRUE(test::deliverUntil(*server, [] { return !freeStaminaRequest().isPending(); }));
    EXPECT_THAT(sent(), ElementsAre("getFreeStamina")) << "sent once";
    EXPECT_EQ(g_User.stamina, kStartStamina + 50);
    tab.update();
    EXPECT_FALSE(bed.isShown(fruit));

    // The answer reached the tab through the hall: the picking plays, then the tip of the
    // meal's stamina.
    EXPECT_EQ(tab.armature()->currentMovement(), "2");
    // The tip comes after the picking animation, so time has to pass before it can be looked for.
    bed.advance(1.1);
    EXPECT_EQ(tab.armature()->currentMovement(), "3");
    ASSERT_FALSE(bed.tips().empty());
    EXPECT_EQ(bed.tips().back().id, 24003);
    ASSERT_EQ(bed.tips().back().args.size(), 1U);

    // Claimed already, then outside every window: the server's refusals.
    bed.clearTips();
    // Sends past the tab, whose fruit is hidden now, to reach the server's own checks. At noon the
    // meal is already claimed (40000); at 15:00 no window is open (100007). Neither may change the
    // stamina.
    ASSERT_TRUE(freeStaminaRequest().send(getFreeStamina{}));
    ASSERT_TRUE(test::deliverUntil(*server, [this] { return !bed.tips().empty(); }));
    setCalendar(localAt(15, 0, 0));
    ASSERT_TRUE(freeStaminaRequest().send(getFreeStamina{}));
    ASSERT_TRUE(test::deliverUntil(*server, [this] { return bed.tips().size() == 2; }));
    EXPECT_THAT(tipIds(), ElementsAre(40000, 100007));
    EXPECT_EQ(g_User.stamina, kStartStamina + 50);
}

TEST_F(ActivityGames, CrazyDropEntryStartsAFreeGameThenOffersABoughtOne) {
    ASSERT_NO_FATAL_FAILURE(startServer([](PlayerInfoMsg&) {}));
    clsCrazyDropSubPage& tab = open<clsCrazyDropSubPage>(FunctionPage::CrazyDrop, ActivitySubPage::CrazyDrop);
    const std::string root = tabPath(tab);
    EXPECT_TRUE(bed.isShown(root + "img_mianfei"));
    EXPECT_FALSE(bed.isShown(root + "lba_time"));
    EXPECT_EQ(bed.text(root + "lba_leftCount"), "2");
    EXPECT_EQ(bed.text(root + "lba_buyCount"), "1");
    EXPECT_EQ(bed.text(root + "lba_yuanbao"), "100");

    // Free: sent unawaited, without a tip; the game opens from the server's answer.
    ASSERT_TRUE(bed.tap(root + "btn_kaishi"));
    ASSERT_TRUE(test::deliverUntil(*server, [this] { return bed.find("kTagCrazyDropPage") != nullptr; }));
    EXPECT_TRUE(bed.tips().empty());
    // Removes the first game, so that finding the page again later proves that a second one was
    // opened.
    bed.find("kTagCrazyDropPage")->removeFromParent();
    tab.update();
    EXPECT_FALSE(bed.isShown(root + "img_mianfei"));
    EXPECT_TRUE(bed.isShown(root + "lba_time"));
    EXPECT_EQ(bed.text(root + "lba_time"), "01:00:00") << "the server's cool-down";
    EXPECT_EQ(bed.text(root + "lba_leftCount"), "1");

    // The cool-down runs with a free game left: a game bought for 100 gems, with consent.
    bed.advance(0.2);
    ASSERT_TRUE(bed.tap(root + "btn_kaishi"));
    ASSERT_FALSE(bed.tips().empty());
    EXPECT_EQ(bed.tips().back().id, 22002);
    ASSERT_TRUE(bed.confirmLastTip());
    EXPECT_TRUE(g_eventResponse.isPending("crazyDropResponse")) << "a bought game is awaited";
    ASSERT_TRUE(test::deliverUntil(*server, [this] { return bed.find("kTagCrazyDropPage") != nullptr; }));
    EXPECT_EQ(g_User.gem, kStartGems - 100);
    tab.update();
    EXPECT_EQ(bed.text(root + "lba_buyCount"), "0");
    EXPECT_EQ(bed.text(root + "lba_yuanbao"), "150");
    EXPECT_THAT(sent(), ElementsAre("crazyDropRequest", "crazyDropRequest"));
}

TEST_F(ActivityGames, CrazyDropEntryShowsHoursPastADayAndBothFreeGamesUsed) {
    ASSERT_NO_FATAL_FAILURE(startServer([this](PlayerInfoMsg& player) {
        player.set_vip(10);
        // 25 hours must read as "25:00:00" and not wrap into a day and one hour.
        player.set_crazydropcd(static_cast<std::int64_t>(calendar()) + 25 * 3600);
    }));
    clsCrazyDropSubPage& tab = open<clsCrazyDropSubPage>(FunctionPage::CrazyDrop, ActivitySubPage::CrazyDrop);
    const std::string root = tabPath(tab);
    EXPECT_EQ(bed.text(root + "lba_time"), "25:00:00");
    EXPECT_EQ(bed.text(root + "lba_buyCount"), "7");
    // With both free games used there is nothing left to wait for, so the time display gives way
    // to the picture for used-up games even though the cool-down still runs.
    pushPlayer([](PlayerInfoMsg& player) { player.set_crazydropcount(2); });
    tab.update();
    EXPECT_TRUE(bed.isShown(root + "img_shiyongguang"));
    EXPECT_FALSE(bed.isShown(root + "img_leftTime"));
    EXPECT_EQ(bed.text(root + "lba_leftCount"), "0");
}

TEST_F(ActivityGames, RouletteSpinsItsFullCycleAndGuardsAnEmptyBoard) {
    ASSERT_NO_FATAL_FAILURE(
        startServer([](PlayerInfoMsg& player) { player.set_roundrewardflag(0b01001010); }));
    clsRoundRewardSubPage& tab =
        open<clsRoundRewardSubPage>(FunctionPage::RoundReward, ActivitySubPage::RoundReward);
    const std::string root = tabPath(tab) + "pnl_show/";
    EXPECT_THAT(tab.roundIndexs(), ElementsAre(2, 4, 7));
    EXPECT_EQ(tab.getState(), "StateReady");
    EXPECT_TRUE(bed.isShown(root + "btn_kaishi"));
    EXPECT_FALSE(bed.isShown(root + "img_jieshu"));

    // The server's spin; its slot reaches the tab through the hall's hook.
    ASSERT_TRUE(bed.tap(root + "btn_kaishi"));
    EXPECT_TRUE(g_eventResponse.isPending("roundRewardResponse"));
    ASSERT_TRUE(test::deliverUntil(*server, [] { return g_User.roundReward == true; }));
    // The server chooses the prize and clears its bit in the record. The slot whose bit is gone is
    // the won one; 0 means that none was taken.
    const int won = [] {
        for (int slot : {2, 4, 7}) {
            if ((g_User.roundRewardFlag.value_or(0) & (1 << (slot - 1))) == 0) {
                return slot;
            }
        }
        return 0;
    }();
    ASSERT_NE(won, 0) << "the won prize left the board";
    EXPECT_EQ(tab.getState(), "StatePlaying");
    EXPECT_EQ(tab.finalIndex(), won);
    // The won slot's place among the three on the board, counted from 1, because the highlight
    // walks through the listed slots and not through all eight numbers.
    const int position = won == 2 ? 1 : won == 4 ? 2 : 3;
    // 33 full rounds of three slots make 99 steps, and the place is added: slot 4, in second
    // place, gives 101. The spin still counts three slots, although the record has already lost
    // the won one.
    EXPECT_EQ(tab.baseRoundCount(), 3 * 33 + position);
    EXPECT_FALSE(bed.isShown(root + "btn_kaishi"));

    // One step a frame while fast; a push during the spin leaves the highlight where it is.
    bed.advance(0.5);
    const int atHalf = tab.roundCount();
    EXPECT_GT(atHalf, 20);
    const int highlighted = tab.selectedSlot();
    tab.update();
    EXPECT_EQ(tab.selectedSlot(), highlighted);
    EXPECT_EQ(tab.roundCount(), atHalf);
    // The limit of 600 frames lets a spin that does not end fail at the state check below instead
    // of hanging the test.
    for (int frame = 0; frame < 60 * 10 && tab.getState() == "StatePlaying"; ++frame) {
        // Steps count from 0, so the last one lit is the target minus one. For a target of 101
        // that is step 100, and 100 mod 3 = 1 is the second place, slot 4.
        if (tab.roundCount() == tab.baseRoundCount() - 1) {
            EXPECT_EQ(tab.selectedSlot(), won) << "the step before the stop lands on the won slot";
        }
        bed.advance(test::ClientBed::kFrameSeconds);
    }
    EXPECT_EQ(tab.getState(), "StateStop");
    EXPECT_EQ(tab.roundCount(), tab.baseRoundCount());
    bed.advance(1);
    EXPECT_EQ(tab.selectedSlot(), 0) << "the burst played and the board was redrawn";
    // The board is redrawn from the record after the burst, so the won slot disappears now and two
    // remain.
    EXPECT_EQ(tab.roundIndexs().size(), 2U);
    EXPECT_TRUE(bed.isShown(root + "img_jieshu"));
    EXPECT_FALSE(tab.armature()->isVisible());

    // The next day's push: a full board again and the spin available.
    pushPlayer([](PlayerInfoMsg& player) {
        player.set_roundreward(false);
        // With no bit set the list of slots is empty, while the day's spin counts as unused and
        // the button is offered.
        player.set_roundrewardflag(0);
    });
    tab.update();
    EXPECT_EQ(tab.getState(), "StateReady");
    EXPECT_TRUE(bed.isShown(root + "btn_kaishi"));
    EXPECT_FALSE(bed.isShown(root + "img_jieshu"));
    EXPECT_TRUE(tab.roundIndexs().empty());

    // A spin answered on the empty board stops at once on the server's slot: no division by
    // the slots on the board, no highlight walking nothing.
    tab.start(3);
    bed.advance(0.5);
    EXPECT_EQ(tab.getState(), "StateStop");
    EXPECT_EQ(tab.selectedSlot(), 0);
    tab.start(9);
    EXPECT_EQ(tab.getState(), "StateStop") << "a slot off the board's eight shows no prize";
}

TEST_F(ActivityGames, RouletteStepsOfAFullBoard) {
    ASSERT_NO_FATAL_FAILURE(startServer([](PlayerInfoMsg&) {}));
    clsRoundRewardSubPage& tab =
        open<clsRoundRewardSubPage>(FunctionPage::RoundReward, ActivitySubPage::RoundReward);
    // The save's default flag of 0xFF lists all eight slots.
    EXPECT_EQ(tab.roundIndexs().size(), 8U);
    tab.start(5);
    // 12 full rounds of eight are 96 steps, plus 5 for the fifth place.
    EXPECT_EQ(tab.baseRoundCount(), 101);
    int passes = 0;
    int lastSlot = 0;
    for (int frame = 0; frame < 60 * 10 && tab.getState() == "StatePlaying"; ++frame) {
        bed.advance(test::ClientBed::kFrameSeconds);
        const int slot = tab.selectedSlot();
        // Counts arrivals and not frames, since the highlight can rest on a slot for several
        // frames once the spin slows down. Slot 5 is lit at steps 4, 12 and so on up to 100, which
        // makes 13 arrivals.
        if (slot == 5 && lastSlot != 5) {
            ++passes;
        }
        lastSlot = slot;
    }
    EXPECT_EQ(passes, 13) << "twelve rounds pass slot 5, the thirteenth lands on it";
    EXPECT_EQ(tab.roundCount(), 101);
}

} // namespace
