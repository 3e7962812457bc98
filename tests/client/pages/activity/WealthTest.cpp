// The cornucopia, the bank and the weapon forge against the loopback server: the cornucopia's
// whole cycle with its rolling reveal, its refusals and its end states following the record;
// the bank's exchange, its prices and pops; forging, quenching and taking the weapon; the
// spending reports that wait for the server's acceptance.

#include "ActivityFixture.h"
#include "client/pages/activity/wealth/BankSubPage.h"
#include "client/pages/activity/wealth/CornucopiaSubPage.h"
#include "client/pages/activity/wealth/WealthPages.h"
#include "client/pages/activity/wealth/WeaponMakeSubPage.h"
#include "client/utils/response/EventResponse.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Tags.h"
#include "platform/ui/LoadingBar.h"
#include "support/client/ScreenReference.h"

#include <algorithm>

#include <activity.pb.h>

namespace {

using test::ActivityTest;

constexpr int kLevel = 30;
// Two days, 3:04:05. The parts differ from each other so that the day label ("2") and the clock
// label ("03:04:05") show which part of the time left each one displays.
constexpr std::int64_t kEventLeft = 2 * 86400 + 3 * 3600 + 4 * 60 + 5;

// Shared ground of the three page tests. open() starts a server with a prepared save, opens the
// hall on one tab and remembers that tab's tag; at(), shown() and text() then address nodes
// relative to it. A test therefore has to open a page before it uses these helpers.
class WealthTest : public ActivityTest {
protected:
    // Gives back the tab's page, or null when there is no hall or the hall has no such page, so
    // callers assert on the result before they go on.
    template <class SubPage>
    SubPage* open(ActivitySubPage id, FunctionPage feature, const std::function<void(PlayerInfoMsg&)>& fill,
                  int material = 0) {
        // The ASSERT macros return from the enclosing function without a value, which does not
        // compile in a function that returns a pointer. The lambda, called on the spot, gives them
        // a void function to leave. A failure in it does not stop open() itself, hence the null
        // check on the hall below.
        [&] {
            ASSERT_NO_FATAL_FAILURE(start(kLevel, [&](loopback::PlayerSave& save) {
                // Set before fill runs, so that a test can replace the event's end with its own,
                // as the one about the end during a reveal does with 3 seconds.
                save.playerinfo->set_cornucopiacd(static_cast<std::int64_t>(kCalendarStart) + kEventLeft);
                // With 0 the save gets no stack at all rather than a stack with a count of 0.
                if (material > 0) {
                    ItemMsg& stack = save.items.emplace_back();
                    stack.set_id(1);
                    stack.set_type(clsWeaponMakeSubPage::kMaterial);
                    stack.set_count(material);
                }
                // An empty std::function throws when it is called, and the bank and cornucopia
                // tests may pass none.
                if (fill) {
                    fill(*save.playerinfo);
                }
            }));
            ASSERT_NO_FATAL_FAILURE(openHall(feature));
        }();
        // Tabs are named in the node tree by their tag and not by their ActivitySubPage number, so
        // the tag is looked up from the tab's entry.
        tag_ = activityTab(static_cast<int>(id))->tag;
        return hall() != nullptr ? hall()->subPageAs<SubPage>(id) : nullptr;
    }
    std::string at(const std::string& path) const { return subPage(tag_) + "/pnl_root/" + path; }
    bool shown(const std::string& path) const { return bed.isShown(at(path)); }
    // A missing text becomes "(none)", so a wrong path fails the comparison with a readable value
    // and does not end the test.
    std::string text(const std::string& path) const { return bed.text(at(path)).value_or("(none)"); }
    // Picks the spending reports out of the calls the device recorded, in the order they were
    // made. Tests compare the whole list, so a report that is doubled or comes too early fails as
    // well.
    std::vector<std::string> spending() const {
        std::vector<std::string> found;
        std::ranges::copy_if(device->calls(), std::back_inserter(found),
                             [](const std::string& call) { return call.starts_with("currencySpending"); });
        return found;
    }

private:
    // Tag of the tab opened last; at() builds its paths from it. Each open() overwrites it, so
    // paths always refer to the latest page.
    int tag_ = 0;
};

// --- the cornucopia ---

class CornucopiaTest : public WealthTest {
protected:
    clsCornucopiaSubPage* open(const std::function<void(PlayerInfoMsg&)>& fill = {}) {
        page_ = WealthTest::open<clsCornucopiaSubPage>(ActivitySubPage::Cornucopia, FunctionPage::Cornucopia,
                                                       fill);
        return page_;
    }
    // Reads the rolling counter as a player does, from left to right: label 1 holds the ones and
    // the highest label the leading digit, so the loop counts down. A win of 120 on five digits
    // reads "00120".
    std::string counter() const {
        std::string shown;
        for (int digit = clsCornucopiaSubPage::kDigits; digit >= 1; --digit) {
            shown += text("pnl_activity/lba_result_Gem" + std::to_string(digit));
        }
        return shown;
    }
    // Dereferences page_ without a check, so a test has to assert that open() gave a page first.
    std::string state() const { return page_->getState(); }
    // The investment's answer (and the record push before it) has arrived.
    void answered() {
        // The assertion wrapper makes a failed delivery end this helper at once; callers wrap
        // answered() the same way to end their test.
        ASSERT_NO_FATAL_FAILURE(
            deliver([] { return !g_eventResponse.isPending(clsCornucopiaSubPage::kAnswer); }));
    }

    // The page of the latest open(). It is not reset when a test removes the hall, so it must not
    // be used between that removal and the next open().
    clsCornucopiaSubPage* page_ = nullptr;
};

// Follows one play through ready, showing, result and ready again. The server's record changes as
// soon as the answer arrives, while the labels hold the winnings back until the player collects
// them; the test checks both sides at each stage.
TEST_F(CornucopiaTest, OneInvestmentRollsStopsDigitByDigitAndIsCollected) {
    ASSERT_NE(open([](PlayerInfoMsg& info) { info.set_gem(1000); }), nullptr);
    EXPECT_EQ(state(), "StateReady");
    EXPECT_EQ(text("pnl_activity/lba_day"), "2");
    EXPECT_EQ(text("pnl_activity/lba_time"), "03:04:05");
    EXPECT_EQ(text("pnl_activity/lba_result_Gem"), "88");
    EXPECT_EQ(text("pnl_activity/lba_costGem"), "88");
    EXPECT_EQ(text("pnl_activity/lba_getGem"), "176");
    EXPECT_EQ(text("pnl_activity/lba_cishu"), "8");
    EXPECT_EQ(text("pnl_activity/lba_vipLv"), ":0");
    EXPECT_EQ(text("pnl_activity/lba_yuanbao"), "1000");
    EXPECT_EQ(counter(), "88888");
    EXPECT_TRUE(shown("pnl_activity/btn_jubao"));

    ASSERT_NO_FATAL_FAILURE(tap(at("pnl_activity/btn_jubao")));
    EXPECT_EQ(sent(), std::vector<std::string>{"cornucopiaRequest"});
    EXPECT_EQ(state(), "StateReady") << "the play waits for the server";
    ASSERT_NO_FATAL_FAILURE(answered());
    // The win is chosen by the server, so the test reads it from the page and checks its range: no
    // less than the 88 gems paid and no more than the 176 shown as the most to get.
    const int won = page_->finalValue();
    EXPECT_GE(won, 88);
    EXPECT_LE(won, 176);
    // The record already has cost and winnings together. With a win of 120 it holds 1000 - 88 +
    // 120 = 1032, while the label on the page still shows 912.
    EXPECT_EQ(g_User.gem, 1000 - 88 + won);
    EXPECT_EQ(g_User.cornucopiaCount, 1);
    EXPECT_EQ(state(), "StateShowing");
    EXPECT_EQ(text("pnl_activity/lba_yuanbao"), std::to_string(1000 - 88)) << "the winnings are not in yet";
    // The pointer is kept so that the same button can be checked again after the reveal: greyed
    // while the digits roll, back to full white at the result, although it is hidden by then.
    auto* invest = bed.find(at("pnl_activity/btn_jubao"));
    EXPECT_EQ(invest->color(), (engine::Color3{88, 88, 88}));
    ASSERT_NO_FATAL_FAILURE(tap(at("pnl_activity")));
    EXPECT_EQ(state(), "StateShowing") << "nothing to collect while it rolls";

    // deliver() and the tap let 0.4 s pass; the ones stop at 1.0 s, the ten-thousands at 2.6 s.
    const std::string wonText = std::string(5 - std::to_string(won).size(), '0') + std::to_string(won);
    // Brings the time to about 1.05 s, just past the stop of the ones and before any other digit
    // stands.
    bed.advance(0.65);
    std::string rolling = counter();
    EXPECT_EQ(rolling.back(), wonText.back()) << rolling;
    // A win has at most three digits, so the two leading places end as 0. A 0 among the first four
    // places here would mean that a digit had stopped too early.
    EXPECT_TRUE(std::ranges::none_of(rolling.substr(0, 4), [](char c) { return c == '0'; }))
        << "a rolling digit never shows 0: " << rolling;
    // About 2.25 s now. The ten-thousands still roll, so the comparison leaves out the first two
    // places and the state is still the showing one.
    bed.advance(1.2);
    EXPECT_EQ(counter().substr(2), wonText.substr(2)) << "ones, tens and hundreds by 2.2 s";
    EXPECT_EQ(state(), "StateShowing");
    // About 2.7 s, past the last stop at 2.6 s, so the whole counter stands and the state moves
    // on.
    bed.advance(0.45);
    EXPECT_EQ(counter(), wonText) << "a win of three digits shows leading zeros";
    EXPECT_EQ(state(), "StateResult");
    EXPECT_FALSE(shown("pnl_activity/btn_jubao"));
    EXPECT_EQ(invest->color(), (engine::Color3{255, 255, 255}));

    bed.advance(1);
    // The same tap that did nothing during the roll now collects: it adds the winnings to the
    // label, sets the counter back and brings up the next tier's price.
    ASSERT_NO_FATAL_FAILURE(tap(at("pnl_activity")));
    EXPECT_EQ(state(), "StateReady");
    EXPECT_EQ(counter(), "88888");
    EXPECT_EQ(text("pnl_activity/lba_yuanbao"), std::to_string(1000 - 88 + won));
    EXPECT_EQ(text("pnl_activity/lba_costGem"), "188");
    EXPECT_EQ(text("pnl_activity/lba_getGem"), "358");
    EXPECT_EQ(text("pnl_activity/lba_cishu"), "7");
    EXPECT_TRUE(shown("pnl_activity/btn_jubao"));
    // The list still has its one entry, so collecting sends nothing; the gems were booked with the
    // answer.
    EXPECT_EQ(sent(), std::vector<std::string>{"cornucopiaRequest"});
}

// Each case opens a fresh page with a save the server refuses. A refusal has to give its tip
// without starting the reveal or leaving the page locked.
TEST_F(CornucopiaTest, ARefusedInvestmentLeavesThePageReadyForAnotherTap) {
    const struct {
        const char* what;
        std::function<void(PlayerInfoMsg&)> fill;
        TipId tip;
        // How many times the button is tapped. The gem shortage puts its question over the page,
        // so that case taps once; the VIP refusal taps twice to prove that the first one did not
        // block the second.
        std::size_t taps;
    } cases[] = {
        // The gem shortage asks whether to charge, over the page.
        {"too few gems", [](PlayerInfoMsg& info) { info.set_gem(50); }, 100000, 1},
        {"the tier's VIP level not reached",
         [](PlayerInfoMsg& info) {
             info.set_gem(5000);
             // Two plays made means that the third tier is next. The save sets no VIP level, and
             // the 5000 gems make sure that the refusal is not about the price.
             info.set_cornucopiacount(2);
         },
         1001, 2},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        ASSERT_NE(open(each.fill), nullptr);
        for (std::size_t attempt = 1; attempt <= each.taps; ++attempt) {
            SCOPED_TRACE(attempt);
            ASSERT_NO_FATAL_FAILURE(tap(at("pnl_activity/btn_jubao")));
            ASSERT_NO_FATAL_FAILURE(answered());
            // attempt starts at 1 in each case, so this relies on open() beginning with an empty
            // list of sent requests.
            EXPECT_EQ(sent().size(), attempt) << "each tap sends";
            EXPECT_EQ(tipIds().back(), each.tip);
            EXPECT_EQ(state(), "StateReady");
            EXPECT_TRUE(shown("pnl_activity/btn_jubao"));
            EXPECT_EQ(counter(), "88888");
        }
        // Closes the hall so that the next case opens its own and does not find the nodes of this
        // one.
        bed.scene()->removeChildByTag(kTagActivityPage);
    }
}

// The record reaches the maximum of 8 while the last win is still being revealed. The page must
// not jump to its end at that moment, or the player would lose the sight of the result; the end
// follows the collecting tap.
TEST_F(CornucopiaTest, TheEighthInvestmentIsCollectedBeforeTheEndShows) {
    ASSERT_NE(open([](PlayerInfoMsg& info) {
                  info.set_gem(30000);
                  info.set_vip(7);
                  info.set_cornucopiacount(7);
              }),
              nullptr);
    EXPECT_EQ(text("pnl_activity/lba_costGem"), "18888");
    EXPECT_EQ(text("pnl_activity/lba_getGem"), "24555");
    EXPECT_EQ(text("pnl_activity/lba_cishu"), "1");
    EXPECT_EQ(text("pnl_activity/lba_vipLv"), ":7");
    ASSERT_NO_FATAL_FAILURE(tap(at("pnl_activity/btn_jubao")));
    ASSERT_NO_FATAL_FAILURE(answered());
    EXPECT_EQ(g_User.cornucopiaCount, 8);
    // Three seconds cover the whole reveal, whose last digit stops at 2.6 s.
    bed.advance(3);
    EXPECT_EQ(state(), "StateResult");
    EXPECT_TRUE(shown("pnl_activity"));
    EXPECT_FALSE(shown("img_over"));
    ASSERT_NO_FATAL_FAILURE(tap(at("pnl_activity")));
    EXPECT_EQ(state(), "StateMaxCount");
    EXPECT_FALSE(shown("pnl_activity"));
    EXPECT_TRUE(shown("img_over"));
}

// The ready state and the two ends follow the record: a count that comes after the collection
// ends a ready page, a new event round brings an ended page back to ready.
TEST_F(CornucopiaTest, ALateCountPushMovesThePageToTheStateTheRecordSays) {
    ASSERT_NE(open([](PlayerInfoMsg& info) { info.set_cornucopiacount(7); }), nullptr);
    ASSERT_EQ(state(), "StateReady");
    // The push carries the count and nothing else. No investment is made here, so the change of
    // state can come from the record alone.
    asynInfo used;
    used.mutable_playerinfo()->set_cornucopiacount(8);
    ASSERT_NO_FATAL_FAILURE(push(used));
    // The page follows the record while time runs, so a moment has to pass between the push and
    // the check.
    bed.advance(0.1);
    EXPECT_EQ(state(), "StateMaxCount");
    EXPECT_TRUE(shown("img_over"));
    EXPECT_FALSE(shown("pnl_activity"));

    asynInfo newRound;
    newRound.mutable_playerinfo()->set_cornucopiacount(0);
    ASSERT_NO_FATAL_FAILURE(push(newRound));
    bed.advance(0.1);
    EXPECT_EQ(state(), "StateReady");
    EXPECT_TRUE(shown("pnl_activity/btn_jubao"));
    EXPECT_FALSE(shown("img_over"));
    EXPECT_EQ(counter(), "88888");
    EXPECT_EQ(text("pnl_activity/lba_cishu"), "8");
}

// The end of the event wins over a running reveal. The reveal's own end comes later and must not
// bring back a result on a page that has already closed.
TEST_F(CornucopiaTest, TheEventsEndDuringARevealHidesThePanelAndNoResultFollows) {
    ASSERT_NE(open([](PlayerInfoMsg& info) {
                  info.set_gem(1000);
                  // Replaces the end that open() sets, leaving enough time to play but not to
                  // finish the reveal and collect.
                  info.set_cornucopiacd(static_cast<std::int64_t>(kCalendarStart) + 3);
              }),
              nullptr);
    ASSERT_NO_FATAL_FAILURE(tap(at("pnl_activity/btn_jubao")));
    ASSERT_NO_FATAL_FAILURE(answered());
    ASSERT_EQ(state(), "StateShowing");
    passTime(3);
    EXPECT_EQ(state(), "StateTimeOut");
    EXPECT_TRUE(shown("img_timeout"));
    EXPECT_FALSE(shown("pnl_activity"));
    // Runs past the point where the last digit would have stopped, so a late change to the result
    // state would show here.
    bed.advance(3);
    EXPECT_EQ(state(), "StateTimeOut") << "the reveal's result is refused";
}

// The loopback server runs the event in rounds of a week, so the hall's tab (and the tutorial's
// stage on it) finds one running; an event that ended less than a week ago stays ended.
TEST_F(CornucopiaTest, TheServerStartsAnEventRoundWhenTheSaveHasNoneOrTheLastEndedAWeekAgo) {
    // Used both as the length of a new round and as the least age at which an ended one is
    // replaced.
    constexpr std::int64_t kWeek = 7 * 86400;
    const auto now = static_cast<std::int64_t>(kCalendarStart);
    const struct {
        const char* what;
        // Empty means that the save gets no event time at all, which is different from a time in
        // the past.
        std::optional<std::int64_t> endedAgo;
        int count;
        std::int64_t clock;
        int countAfter;
        bool tabShown;
    } cases[] = {
        {"no event in the save", std::nullopt, 0, now + kWeek, 0, true},
        {"ended a day ago", 86400, 3, now - 86400, 3, false},
        {"ended a week ago", kWeek, 8, now + kWeek, 0, true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        // Calls start() directly, because open() would write a running event into the save and
        // hide what the server does by itself.
        ASSERT_NO_FATAL_FAILURE(start(kLevel, [&](loopback::PlayerSave& save) {
            save.playerinfo->set_cornucopiacount(each.count);
            if (each.endedAgo) {
                save.playerinfo->set_cornucopiacd(now - *each.endedAgo);
            }
        }));
        EXPECT_EQ(g_User.cornucopiaCD, each.clock);
        // The count may be absent from the record; that reads as 0 plays.
        EXPECT_EQ(g_User.cornucopiaCount.value_or(0), each.countAfter);
        ASSERT_NO_FATAL_FAILURE(openHall());
        EXPECT_EQ(hall()->tabButton(ActivitySubPage::Cornucopia)->isVisible(), each.tabShown);
        bed.scene()->removeChildByTag(kTagActivityPage);
    }
}

TEST_F(CornucopiaTest, ReferenceImage) {
    ASSERT_NE(open([](PlayerInfoMsg& info) {
                  info.set_gem(23456);
                  // Three plays made puts the fourth tier, with its price of 1888, into the
                  // picture.
                  info.set_cornucopiacount(3);
              }),
              nullptr);
    bed.advance(1);
    EXPECT_EQ(text("pnl_activity/lba_costGem"), "1888");
    test::expectScreenLikeReference(bed, "cornucopia.png", "activity-");
    EXPECT_EQ(log.missingPictures(), std::vector<std::string>{}) << "every picture of the cornucopia is made";
}

// --- the bank ---

class BankTest : public WealthTest {
protected:
    clsBankSubPage* open(const std::function<void(PlayerInfoMsg&)>& fill = {}) {
        // The bank's tab is reached through the Rank feature page, so the two identifiers differ
        // on purpose in this call.
        return WealthTest::open<clsBankSubPage>(ActivitySubPage::Bank, FunctionPage::Rank, fill);
    }
};

// The report of spent gems must come with the server's acceptance and not with the tap. The labels
// then move to the next exchange's price.
TEST_F(BankTest, AnExchangeGivesSilverAndIsReportedOnceTheServerAccepts) {
    clsBankSubPage* bank = open();
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(text("lba_cishu"), "5/5");
    EXPECT_EQ(text("lba_change_before"), "5");
    EXPECT_EQ(text("lba_change_after"), "40000");
    EXPECT_EQ(text("lba_yuanbao"), std::to_string(kGemsHeld));
    ASSERT_NO_FATAL_FAILURE(tap(at("btn_zhaocai")));
    EXPECT_EQ(sent(), std::vector<std::string>{"bankRequest"});
    EXPECT_EQ(spending(), std::vector<std::string>{}) << "not before the server accepts";
    ASSERT_NO_FATAL_FAILURE(deliver([] { return !g_eventResponse.isPending(clsBankSubPage::kAnswer); }));
    // The report ends in 5, the price that was paid, although by now the page already shows 10 for
    // the next exchange.
    EXPECT_EQ(spending(), std::vector<std::string>{"currencySpending 招财 1 5"});
    EXPECT_EQ(g_User.gem, kGemsHeld - 5);
    const std::int64_t gained = g_User.gold.value_or(0) - kGoldHeld;
    // The server picks the multiplier, so each of the outcomes 1, 2 and 5 times the 40000 on offer
    // is accepted.
    EXPECT_TRUE(gained == 40000 || gained == 80000 || gained == 200000) << gained;
    EXPECT_EQ(text("lba_cishu"), "4/5");
    EXPECT_EQ(text("lba_change_before"), "10");
    EXPECT_EQ(text("lba_change_after"), "45050");
    EXPECT_EQ(text("lba_yuanbao"), std::to_string(kGemsHeld - 5));
}

TEST_F(BankTest, ARefusedExchangeShowsItsTipAndReportsNoSpending) {
    // Seven exchanges against a limit of five would leave -2; the label must show 0 and the
    // request must still reach its refusal.
    ASSERT_NE(open([](PlayerInfoMsg& info) { info.set_bankcount(7); }), nullptr);
    EXPECT_EQ(text("lba_cishu"), "0/5") << "left floored at 0";
    ASSERT_NO_FATAL_FAILURE(tap(at("btn_zhaocai")));
    ASSERT_NO_FATAL_FAILURE(deliver([] { return !g_eventResponse.isPending(clsBankSubPage::kAnswer); }));
    EXPECT_EQ(tipIds(), std::vector<TipId>{30000});
    EXPECT_EQ(spending(), std::vector<std::string>{});
    EXPECT_EQ(g_User.gold, kGoldHeld);
}

TEST_F(BankTest, LatePricesStopRisingAndOnlyDoubleAndQuintuplePop) {
    const struct {
        int made;
        // Prices after many exchanges. From 40 to 49 made the silver goes up by 450 and at 80 it
        // is the same as at 49, while the gems stay at 200, so both have reached their top.
        const char* gems;
        const char* gold;
    } prices[] = {{40, "200", "237000"}, {49, "200", "237450"}, {80, "200", "237450"}};
    for (const auto& each : prices) {
        SCOPED_TRACE(each.made);
        ASSERT_NE(open([&](PlayerInfoMsg& info) {
                      info.set_vip(10);
                      info.set_bankcount(each.made);
                  }),
                  nullptr);
        EXPECT_EQ(text("lba_change_before"), each.gems);
        EXPECT_EQ(text("lba_change_after"), each.gold);
        bed.scene()->removeChildByTag(kTagActivityPage);
    }
    clsBankSubPage* bank = open();
    ASSERT_NE(bank, nullptr);
    const struct {
        int multiplier;
        bool doubled;
        bool quintupled;
    } pops[] = {{2, true, false}, {5, false, true}, {1, false, false}, {0, false, false}};
    for (const auto& each : pops) {
        SCOPED_TRACE(each.multiplier);
        // Called directly because the multiplier of a real exchange is the server's choice. 1 and
        // 0 stand for results without a pop.
        bank->setCriticalView(each.multiplier);
        // The pop is looked at half a second in and again at one and a half, when it has to be
        // gone; that also leaves a clear page for the next multiplier.
        bed.advance(0.5);
        EXPECT_EQ(shown("img_baoji2"), each.doubled);
        EXPECT_EQ(shown("img_baoji5"), each.quintupled);
        bed.advance(1);
        EXPECT_FALSE(shown("img_baoji2"));
        EXPECT_FALSE(shown("img_baoji5"));
    }
}

// --- the weapon forge ---

class WeaponMakeTest : public WealthTest {
protected:
    // progress is the weapon's state of completion out of 3000, and material the number of pieces
    // held.
    clsWeaponMakeSubPage* open(int progress, int material) {
        return WealthTest::open<clsWeaponMakeSubPage>(
            ActivitySubPage::WeaponMake, FunctionPage::WeaponMake,
            [&](PlayerInfoMsg& info) { info.set_weaponschedule(progress); }, material);
    }
    // The forging request's answer has arrived.
    void forged() {
        ASSERT_NO_FATAL_FAILURE(deliver([] { return !weaponMakeRequestPending().isPending(); }));
    }
    // Counts the children of the weapon's picture. Effects are attached there, so 0 means that
    // nothing was played.
    std::size_t effects() const { return bed.find(at("img_equip"))->children().size(); }
};

// Takes a weapon from 2800 to the finish by one forging (+100 for 10000 silver and one material)
// and one quenching (+200 for 50 gems), then collects it. The steps build on each other, so their
// order matters.
TEST_F(WeaponMakeTest, ForgeQuenchAndTakeTheFinishedWeapon) {
    clsWeaponMakeSubPage* forge = open(2800, 3);
    ASSERT_NE(forge, nullptr);
    EXPECT_EQ(text("lbt_jindu"), "2800/3000");
    EXPECT_EQ(text("lba_xuanite"), ":3");
    EXPECT_EQ(text("lba_duanzao_cost"), "10000");
    EXPECT_EQ(text("lba_cuilian_cost"), "50");
    EXPECT_EQ(text("lba_duanzao_count"), "1");
    EXPECT_EQ(text("lba_cuilian_count"), "2");
    EXPECT_TRUE(shown("btn_duanzao"));
    EXPECT_FALSE(shown("btn_wancheng"));

    ASSERT_NO_FATAL_FAILURE(tap(at("btn_duanzao")));
    // The second tap falls while the first request is unanswered and has to be dropped, or the
    // player would pay twice.
    ASSERT_NO_FATAL_FAILURE(tap(at("btn_duanzao")));
    EXPECT_EQ(sent(), std::vector<std::string>{"weaponMakeRequest"}) << "one request until its answer";
    ASSERT_NO_FATAL_FAILURE(forged());
    EXPECT_EQ(g_User.gold, kGoldHeld - 10000);
    EXPECT_EQ(text("lbt_jindu"), "2900/3000");
    EXPECT_EQ(text("lba_xuanite"), ":2");
    EXPECT_EQ(text("lba_duanzao_count"), "0");
    EXPECT_EQ(effects(), 2U) << "the hit and the forge's effect";
    EXPECT_EQ(spending(), std::vector<std::string>{}) << "forging spends silver, not gems";

    bed.advance(3);
    bed.clearTips();
    // The count of forgings left is 0 although two pieces of material remain. The page refuses by
    // itself with a tip, and the number of requests stays at 1.
    ASSERT_NO_FATAL_FAILURE(tap(at("btn_duanzao")));
    EXPECT_EQ(tipIds(), std::vector<TipId>{60007});
    EXPECT_EQ(sent().size(), 1U);

    bed.clearTips();
    // Quenching costs gems, so the tap asks first, with the price as the tip's first argument. The
    // request goes out when the question is confirmed.
    ASSERT_NO_FATAL_FAILURE(tap(at("btn_cuilian")));
    ASSERT_EQ(tipIds(), std::vector<TipId>{400004});
    EXPECT_EQ(std::get<std::int64_t>(bed.tips().back().args[0].value()), 50);
    EXPECT_EQ(sent().size(), 1U) << "nothing before the player agrees";
    ASSERT_TRUE(bed.confirmLastTip());
    EXPECT_EQ(spending(), std::vector<std::string>{}) << "not before the server accepts";
    ASSERT_NO_FATAL_FAILURE(forged());
    EXPECT_EQ(spending(), std::vector<std::string>{"currencySpending 神兵奇甲淬炼 1 50"});
    EXPECT_EQ(forge->costType(), VAR_CUILIAN);
    EXPECT_EQ(g_User.gem, kGemsHeld - 50);
    // 2900 + 200 = 3100 passes the goal of 3000; text and bar are both capped, and the page
    // changes to its finished look.
    EXPECT_EQ(text("lbt_jindu"), "3000/3000") << "3100 shows as the finish";
    EXPECT_DOUBLE_EQ(static_cast<ui::LoadingBar*>(bed.find(at("ldb_jindu")))->percent(), 100);
    EXPECT_TRUE(shown("btn_wancheng"));
    EXPECT_TRUE(shown("img_wenzi03"));
    EXPECT_FALSE(shown("btn_duanzao"));
    EXPECT_FALSE(shown("btn_cuilian"));
    EXPECT_FALSE(shown("lba_duanzao_cost"));

    bed.clearTips();
    ASSERT_NO_FATAL_FAILURE(tap(at("btn_wancheng")));
    EXPECT_TRUE(g_eventResponse.isPending(clsWeaponMakeSubPage::kCompleteAnswer));
    ASSERT_NO_FATAL_FAILURE(
        deliver([] { return !g_eventResponse.isPending(clsWeaponMakeSubPage::kCompleteAnswer); }));
    EXPECT_EQ(tipIds(), std::vector<TipId>{60002});
    const std::vector<int> pages = bed.pageTags();
    EXPECT_NE(std::ranges::find(pages, kTagEquipInfoPage), pages.end()) << "the weapon's card opens";
    // Taking the weapon starts the next one from 0, and the forging buttons return.
    EXPECT_EQ(g_User.weaponSchedule, 0);
    EXPECT_EQ(text("lbt_jindu"), "0/3000");
    EXPECT_TRUE(shown("btn_duanzao"));
}

// With no material the question about the gems still comes first and the refusal follows the
// confirmation, which gives the two tips in this order.
TEST_F(WeaponMakeTest, ARefusedQuenchShowsItsTipPlaysNothingAndReportsNoSpending) {
    ASSERT_NE(open(1500, 0), nullptr);
    EXPECT_EQ(text("lbt_jindu"), "1500/3000");
    EXPECT_DOUBLE_EQ(static_cast<ui::LoadingBar*>(bed.find(at("ldb_jindu")))->percent(), 50);
    ASSERT_NO_FATAL_FAILURE(tap(at("btn_cuilian")));
    ASSERT_TRUE(bed.confirmLastTip());
    ASSERT_NO_FATAL_FAILURE(forged());
    EXPECT_EQ(tipIds(), (std::vector<TipId>{400004, 60000}));
    EXPECT_EQ(spending(), std::vector<std::string>{});
    EXPECT_EQ(effects(), 0U);
    EXPECT_EQ(g_User.gem, kGemsHeld);
}

TEST_F(WeaponMakeTest, TakingTheWeaponWithTheHallClosedOpensNoCard) {
    ASSERT_NE(open(3000, 0), nullptr);
    ASSERT_NO_FATAL_FAILURE(tap(at("btn_wancheng")));
    // Removes the hall while the request is on its way, so the answer arrives with no page to show
    // it.
    bed.scene()->removeChildByTag(kTagActivityPage);
    ASSERT_NO_FATAL_FAILURE(
        deliver([] { return !g_eventResponse.isPending(clsWeaponMakeSubPage::kCompleteAnswer); }));
    EXPECT_EQ(tipIds(), std::vector<TipId>{});
    const std::vector<int> pages = bed.pageTags();
    EXPECT_EQ(std::ranges::find(pages, kTagEquipInfoPage), pages.end());
    EXPECT_EQ(g_User.weaponSchedule, 0) << "the server made the weapon all the same";
}

} // namespace
