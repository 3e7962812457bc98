// The limited-time top-up page against the loopback game server: each tier's stamps by the gems
// topped up and the claim record, the window's dates, the countdown, a claim and the way to the
// VIP page.

#include "client/pages/award/RechargeLimitTimePage.h"

#include "AwardFixture.h"
#include "CH/ch_activity/EventWindows.h"
#include "CH/ch_recharge/RechargeActivity.h"
#include "client/pages/PageManager.h"
#include "client/scene/main/EventCountdown.h"
#include "client/user/ClientUser.h"
#include "client/utils/LabelText.h"
#include "client/utils/Lookup.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/TestTouch.h"
#include "platform/host/core/Clock.h"

#include <gmock/gmock.h>

#include <other.pb.h>

namespace {

using ::testing::ElementsAreArray;

// Path from the layout root down to the scroll view, as rows() takes it; kPage is the string path
// that the bed's lookups take.
const std::vector<std::string> kTierList = {"pnl_content", "slv_list"};
const std::string kPage = std::to_string(kTagRechargeLimitTimePage) + "/pnl_bg/pnl_content/";

// What one tier shows. The amount is the label's whole text, gems topped up before the slash and
// the tier's price after it. Both flags are false for a tier still out of reach.
struct TierRow {
    std::string amount;
    bool claimable = false;
    bool claimed = false;

    friend bool operator==(const TierRow&, const TierRow&) = default;
    friend std::ostream& operator<<(std::ostream& out, const TierRow& row) {
        return out << "{" << row.amount << (row.claimable ? " claimable" : "")
                   << (row.claimed ? " claimed" : "") << "}";
    }
};

// One entry of the claim record. An entry may exist with its flag false, which is a different
// state from having no entry at all.
RechargeExchangeMsg exchange(int id, bool claimed) {
    RechargeExchangeMsg record;
    record.set_id(id);
    record.set_exchange(claimed);
    return record;
}

class RechargeLimitTimePageTest : public test::AwardTest {
protected:
    // 5000 gems topped up; tier 1 claimed, tier 3 on record as not claimed, tier 2 not on record.
    RechargeLimitTimePageTest()
        : AwardTest([](loopback::PlayerSave& save) {
              save.playerinfo->set_currentrechargeaccumulate(5000);
              save.rechargeExchanges = {exchange(1, true), exchange(3, false)};
          }) {}

    // Tiers come from the top of the list down, so index 0 is tier 1. The two flags are the
    // visibility of the two stamps, read separately, so a row showing both at once would be
    // caught.
    std::vector<TierRow> shownTiers() const {
        std::vector<TierRow> shown;
        for (engine::Node* row : rows(kTagRechargeLimitTimePage, kTierList)) {
            shown.push_back({labelString(*getwidget(row, {"lbt_num"})).value_or(""),
                             getwidget(row, {"img_kelingqu"})->isVisible(),
                             getwidget(row, {"img_yilingqu"})->isVisible()});
        }
        return shown;
    }
};

TEST_F(RechargeLimitTimePageTest, EachTierShowsTheGemsAgainstItsAmountAndWhetherItCanBeClaimed) {
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    ASSERT_NE(openPage(kTagRechargeLimitTimePage), nullptr);
    EXPECT_EQ(bed.text(kPage + "lbt_time"), "2015.04.09--2015.04.15");
    // With 5000 gems, tier 1 is claimed by its record. Tier 2 has no record and tier 3 has one
    // that says unclaimed, and both can be claimed. Tier 3 also shows that reaching the amount
    // exactly is enough, 5000 of 5000. From 10000 on, neither stamp shows.
    EXPECT_THAT(shownTiers(), ElementsAreArray(std::vector<TierRow>{
                                  {"5000/500", false, true},
                                  {"5000/2500", true, false},
                                  {"5000/5000", true, false},
                                  {"5000/10000", false, false},
                                  {"5000/20000", false, false},
                                  {"5000/35000", false, false},
                                  {"5000/50000", false, false},
                              }));
}

TEST_F(RechargeLimitTimePageTest, TheCountdownRunsToTheWindowsEndAndStopsAtZero) {
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    const double end = localSeconds(ch_getRechargeActivityTime(0).end).value();
    struct CountdownCase {
        double left;
        std::string shown;
    };
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. 360000 seconds are 100 hours, which shows
    // that hours are not carried into days or cut to two digits. The negative case lies 50 seconds
    // past the end and must read as zero.
    for (const CountdownCase& countdown :
         {CountdownCase{3725, "01:02:05"}, CountdownCase{360000, "100:00:00"},
          CountdownCase{-50, "00:00:00"}}) {
        SCOPED_TRACE(countdown.shown);
        const double now = end - countdown.left;
        // The time is fixed, so the text shows exactly the seconds chosen although the bed
        // advances 1.1 before it is read.
        const host::ClockSource previous = host::setCalendarClock([now] { return now; });
        // Opened without openPage(), whose own advance of 0.5 would carry the page past its first
        // second before the empty text could be checked.
        GetPageManager().showTagPage(kTagRechargeLimitTimePage);
        bed.advance(0.9);
        EXPECT_EQ(bed.text(kPage + "lbt_leftTime"), "") << "the first text comes after a second";
        bed.advance(0.2);
        EXPECT_EQ(bed.text(kPage + "lbt_leftTime"), countdown.shown);
        // Holds for the case past the end too: the page stays open when its time has run out.
        EXPECT_NE(GetPageManager().getPage(kTagRechargeLimitTimePage), nullptr);
        host::setCalendarClock(previous);
        GetPageManager().destroyPage(kTagRechargeLimitTimePage);
    }
}

TEST_F(RechargeLimitTimePageTest, AClaimedTierIsStampedAndItsAwardsPop) {
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    ASSERT_NE(openPage(kTagRechargeLimitTimePage), nullptr);
    bed.clearAudio();
    pause();
    // Index 1 is tier 2, claimable at the start. at() throws if the list is shorter, instead of
    // reading past its end.
    engine::Node* second = rows(kTagRechargeLimitTimePage, kTierList).at(1);
    ASSERT_TRUE(engine::tapNode(*getwidget(second, {"img_kelingqu"})).reached);
    // The server's count only tells that the request was handled; the short advance leaves time
    // for the answer to reach the page.
    ASSERT_TRUE(settle([this] { return server.applied("rechargeLimitTimeRequest") == 1; }));
    bed.advance(0.1);

    const std::optional<loopback::Received> sent = server.expect("rechargeLimitTimeRequest");
    ASSERT_TRUE(sent);
    // A body that can't be parsed becomes an empty request, so the check of the id fails instead
    // of an empty optional being read.
    const rechargeLimitTimeRequest request =
        sent->body<rechargeLimitTimeRequest>().value_or(rechargeLimitTimeRequest{});
    EXPECT_EQ(request.id(), 2);
    EXPECT_EQ(request.serverid(), currentServerId());
    const std::vector<TierRow> tiers = shownTiers();
    // Asserted and not just expected, because the lines below index into the list.
    ASSERT_EQ(tiers.size(), 7u);
    // Only the tapped tier changes its stamp; tier 3 stays claimable.
    EXPECT_EQ(tiers[1], (TierRow{"5000/2500", false, true}));
    EXPECT_EQ(tiers[2], (TierRow{"5000/5000", true, false}));
    bed.advance(3);
    EXPECT_EQ(awardsShown(), ch_getRechargeActivityAward(2, 0)->award.size());
}

TEST_F(RechargeLimitTimePageTest, TheTopUpButtonOpensTheVipPage) {
    ASSERT_NO_FATAL_FAILURE(loginToHub());
    ASSERT_NE(openPage(kTagRechargeLimitTimePage), nullptr);
    pause();
    ASSERT_TRUE(bed.tap(kPage + "btn_chongzhi"));
    bed.advance(0.5);
    // Only the VIP page's presence is asked for, so the test holds whether or not the top-up page
    // stays open with it.
    EXPECT_THAT(bed.pageTags(), ::testing::Contains(kTagRechargePage));
}

} // namespace
