// The hall's soul-gathering, expel and trial tabs against the loopback server: a gathering
// through its whole cycle and its refusals, the expel battles by weekday with their starts sent
// once and their damage result, the day turning while the tab is open, and a trial battle from
// the difficulty board to its checked result.

#include "ActivityFixture.h"
#include "CH/ch_activity/GatherSour.h"
#include "client/PendingRequest.h"
#include "client/pages/activityTrials/ExpelPiXiuSubPage.h"
#include "client/pages/activityTrials/GatherSourSubPage.h"
#include "client/pages/activityTrials/TrialSubPage.h"
#include "client/scene/battle/BattlescenePVE.h"
#include "client/user/ClientUser.h"
#include "client/utils/Text.h"
#include "client/utils/icon/IconManager.h"
#include "common/logic/battle/PvDBattle.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Director.h"
#include "platform/engine/TestTouch.h"
#include "platform/host/core/Clock.h"
#include "platform/ui/ScrollView.h"
#include "support/client/ScreenReference.h"
#include "support/loopback/LoopbackClient.h"

#include <algorithm>
#include <gmock/gmock.h>

#include <activity.pb.h>
#include <battle.pb.h>

namespace {

using test::ActivityTest;
using testing::ElementsAre;

constexpr int kLevel = 30;
constexpr double kDay = 24 * 3600;

// The first partner of the gathering list and its souls.
int firstPartner() {
    // The key of the first entry, so the list must not be empty. The tests take the partner from
    // the config instead of fixing an id, and so keep working when the list changes.
    return ch_getGatherSourHeros().begin()->first;
}

const std::array<int, 3>& soulsOf(int partner) {
    return ch_getGatherSourHeros().at(partner);
}

void collect(loopback::PlayerSave& save, int partner) {
    save.playerinfo->add_herocollection(partner);
}

std::int64_t itemCount(int type) {
    return g_User.getItemCount(type);
}

class ActivityTrialsTest : public ActivityTest {
protected:
    void TearDown() override {
        // Clears the wait for an expel answer before the base fixture goes down, so that a test
        // ending with a start still unanswered does not leave the next one waiting.
        expelRequest().answered();
        ActivityTest::TearDown();
    }

    std::string root(int tag) const { return subPage(tag) + "/pnl_root/"; }

    // Call it after openHall() has opened that feature: a sub-page exists only once it has been
    // shown, and Page must be its real type.
    template <class Page>
    Page& tabOf(ActivitySubPage id) {
        Page* page = hall()->subPageAs<Page>(id);
        EXPECT_NE(page, nullptr);
        return *page;
    }

    // The requests of that name since start(), each as its body words it.
    template <class Message>
    std::vector<std::string> bodies(std::string_view name, std::string (*describe)(const Message&)) {
        // Reads from index 0, so it covers all requests the server has received. Those with
        // another name, or whose body does not parse, become empty strings; callers drop them with
        // nonEmpty().
        return test::requestsSince(*server, 0, [&](const loopback::Received& received) {
            const std::optional<Message> body =
                received.frame.name == name ? received.body<Message>() : std::nullopt;
            return body ? describe(*body) : std::string();
        });
    }

    bool hasResult() const {
        const clsBattlescenePVE* scene = battleScene();
        return scene != nullptr && scene->resultInfo.has_value();
    }

    // Null while any other scene runs, so the tests also use it to tell whether a battle has
    // begun.
    clsBattlescenePVE* battleScene() const {
        return dynamic_cast<clsBattlescenePVE*>(engine::director().runningScene());
    }

    // Steps the battle (the server answering) until the condition holds, at most `seconds`.
    bool fightUntil(const std::function<bool()>& condition, double seconds = 120) {
        for (double spent = 0; spent < seconds; spent += 0.5) {
            if (condition()) {
                return true;
            }
            (void)test::deliverUntil(*server, [] { return true; });
            bed.advance(0.5);
        }
        return condition();
    }
};

std::string heroOf(const gatherSourRequest& request) {
    return std::to_string(request.heroid());
}

// Checkpoint and battle type in one word, so that a single comparison checks both: the single
// battle reads "1001/1", the group one "1002/2".
std::string expelOf(const ExpelRequest& request) {
    return std::to_string(request.checkpointid()) + "/" + std::to_string(request.battletype());
}

std::vector<std::string> nonEmpty(std::vector<std::string> words) {
    std::erase(words, std::string());
    return words;
}

// Follows the state name through StateReady, StatePlaying, StateShowing and back to StateReady,
// first for the free gathering and then up to the paid one, which stays in StateReady until the
// player agrees.
TEST_F(ActivityTrialsTest, AGatheringRunsItsWholeCycleFreeThenPaidAfterConsent) {
    const int partner = firstPartner();
    ASSERT_NO_FATAL_FAILURE(start(kLevel, [&](loopback::PlayerSave& save) { collect(save, partner); }));
    ASSERT_NO_FATAL_FAILURE(openHall(FunctionPage::GatherSour));
    auto& tab = tabOf<clsGatherSourSubPage>(ActivitySubPage::GatherSour);
    const std::string page = root(kTagActivityGatherSourPage) + "pnl_juhun/";
    EXPECT_EQ(tab.heroSelected(), partner) << "the collected partner comes first";
    EXPECT_TRUE(bed.isShown(page + "img_wenzi_mianfei"));
    EXPECT_FALSE(bed.isShown(page + "img_yuanbao"));
    EXPECT_EQ(bed.text(page + "lba_cishu"), "5");
    for (int slot = 1; slot <= 3; ++slot) {
        // Slots count from 1 as the widget names do, the soul array from 0: slot 1, "pnl_hunpo01",
        // shows soulsOf(partner)[0].
        const ItemRow* soul = g_itemDataConfig.find(soulsOf(partner)[static_cast<std::size_t>(slot - 1)]);
        ASSERT_NE(soul, nullptr);
        const std::string at = page + "pnl_hunpo0" + std::to_string(slot) + "/";
        EXPECT_EQ(bed.text(at + "lbt_name"), toUTF8(soul->name)) << "soul " << slot;
        EXPECT_NE(bed.childWithTag(at, clsGatherSourSubPage::kSoulIconTag), nullptr) << "soul " << slot;
    }

    // Free: no question; the buttons go while the answer is awaited.
    ASSERT_NO_FATAL_FAILURE(tap(page + "btn_juhun"));
    // No tip means no question was asked: the free gathering goes out directly with the tap.
    EXPECT_TRUE(bed.tips().empty());
    EXPECT_EQ(tab.getState(), "StatePlaying");
    EXPECT_FALSE(bed.isShown(page + "btn_juhun"));
    EXPECT_FALSE(bed.isShown(page + "btn_left"));
    ASSERT_NO_FATAL_FAILURE(deliver([&] { return tab.getState() == "StateShowing"; }));
    const std::vector<int> souls(soulsOf(partner).begin(), soulsOf(partner).end());
    std::int64_t gathered = 0;
    for (int soul : souls) {
        // The server chooses which soul is given, so the three counts are added up. The save
        // starts with none of them, and one gathering must bring the sum to exactly 1.
        gathered += itemCount(soul);
    }
    EXPECT_EQ(gathered, 1) << "one of the partner's three souls";
    EXPECT_FALSE(bed.isShown(page + "btn_juhun")) << "hidden while the soul flies";

    // The soul's flight ends (each armature completes) and the page is ready again.
    bed.advance(1.5);
    EXPECT_EQ(tab.getState(), "StateReady");
    EXPECT_TRUE(bed.isShown(page + "btn_juhun"));
    // Five tries less the one just made. With the free one gone, the free label gives way to the
    // gem picture and the price of 10.
    EXPECT_EQ(bed.text(page + "lba_cishu"), "4");
    EXPECT_FALSE(bed.isShown(page + "img_wenzi_mianfei"));
    EXPECT_TRUE(bed.isShown(page + "img_yuanbao"));
    EXPECT_EQ(bed.text(page + "lba_xiaohao"), "10");

    // Paid: asked first; a cancel sends nothing, a consent sends and the gems go.
    ASSERT_NO_FATAL_FAILURE(tap(page + "btn_juhun"));
    ASSERT_EQ(tipIds(), std::vector<TipId>{27001});
    ASSERT_EQ(bed.tips().back().args.size(), 1U);
    EXPECT_EQ(std::get<std::int64_t>(bed.tips().back().args[0].value()), 10) << "the gem price";
    EXPECT_EQ(tab.getState(), "StateReady") << "nothing sent before the consent";
    // The request leaves only here. Until the consent the page is in StateReady, so a cancelled
    // question needs nothing undone.
    ASSERT_TRUE(bed.confirmLastTip());
    // Waits for the count in the player's record, which moves from 1 to 2 only when the server's
    // answer has been taken in.
    ASSERT_NO_FATAL_FAILURE(deliver([] { return g_User.gatherSourCount == 2; }));
    EXPECT_EQ(g_User.gem, kGemsHeld - 10);
    bed.advance(1.5);
    EXPECT_EQ(tab.getState(), "StateReady");
    const std::string id = std::to_string(partner);
    // Two requests for the same partner: the free one and the paid one. A request sent already
    // with the question would show up as a third.
    EXPECT_THAT(nonEmpty(bodies<gatherSourRequest>("gatherSourRequest", heroOf)), ElementsAre(id, id));
}

// The first two cases are stopped by the client and send nothing. The third passes the client's
// checks, goes to the server and comes back as an error, after which the page must be usable
// again.
TEST_F(ActivityTrialsTest, AGatheringIsRefusedByItsChecksAndAnErrorAnswerMakesThePageReady) {
    const int partner = firstPartner();
    struct Case {
        const char* what;
        bool collected;
        int done;
        std::int64_t gems;
        TipId tip;
        bool sent;
    } cases[] = {
        {"not collected", false, 0, 1000, 27002, false},
        {"all five done", true, VAR_GATHERSOUR_MAX, 1000, 27000, false},
        {"too few gems: the server's refusal", true, 1, 5, 100000, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        ASSERT_NO_FATAL_FAILURE(start(kLevel, [&](loopback::PlayerSave& save) {
            if (each.collected) {
                collect(save, partner);
            }
            save.playerinfo->set_gathersourcount(each.done);
            save.playerinfo->set_gem(each.gems);
        }));
        ASSERT_NO_FATAL_FAILURE(openHall(FunctionPage::GatherSour));
        auto& tab = tabOf<clsGatherSourSubPage>(ActivitySubPage::GatherSour);
        const std::string page = root(kTagActivityGatherSourPage) + "pnl_juhun/";
        ASSERT_NO_FATAL_FAILURE(tap(page + "btn_juhun"));
        if (each.sent) {
            ASSERT_TRUE(bed.confirmLastTip());
            // The question is itself a tip. Without clearing it the wait below would end at once,
            // and it would be listed next to the server's refusal.
            bed.clearTips();
            ASSERT_NO_FATAL_FAILURE(deliver([this] { return !bed.tips().empty(); }));
        }
        EXPECT_EQ(tipIds(), std::vector<TipId>{each.tip});
        EXPECT_EQ(tab.getState(), "StateReady");
        EXPECT_TRUE(bed.isShown(page + "btn_juhun"));
        EXPECT_EQ(nonEmpty(bodies<gatherSourRequest>("gatherSourRequest", heroOf)).size(),
                  each.sent ? 1U : 0U);
        // Closes this round's hall and gives it a moment to go, so that the next start() and
        // openHall() begin without it.
        hall()->destroy();
        bed.advance(0.1);
    }
}

// The fixture's calendar is a Monday: the single battle is open, the group one grey.
TEST_F(ActivityTrialsTest, AnExpelStartGoesOnceAndItsBattleEndsInTheDamageResult) {
    ASSERT_NO_FATAL_FAILURE(start(kLevel));
    ASSERT_NO_FATAL_FAILURE(openHall(FunctionPage::ExpelPiXiu));
    const std::string page = root(kTagActivityExpelPiXiuPage);
    EXPECT_TRUE(bed.isShown(page + "img_dan/lba_cishu"));
    EXPECT_EQ(bed.text(page + "img_dan/lba_cishu"), "3");
    EXPECT_FALSE(bed.isShown(page + "img_qun/lba_cishu")) << "closed on Mondays";

    // The closed battle still asks; the server refuses it.
    ASSERT_NO_FATAL_FAILURE(tap(page + "img_qun"));
    // The refusal has to arrive before the next tap: it ends the wait for this start, and a start
    // still awaited would swallow the tap on the single battle.
    ASSERT_NO_FATAL_FAILURE(deliver([this] { return !bed.tips().empty(); }));
    EXPECT_EQ(tipIds(), std::vector<TipId>{60015});
    EXPECT_EQ(battleScene(), nullptr);

    // A second tap before the answer sends nothing more.
    ASSERT_NO_FATAL_FAILURE(tap(page + "img_dan"));
    ASSERT_NO_FATAL_FAILURE(tap(page + "img_dan"));
    ASSERT_TRUE(fightUntil([this] { return battleScene() != nullptr; }, 10));
    // The three taps give two requests: the refused group battle, then the single battle once,
    // although it was tapped twice.
    EXPECT_THAT(nonEmpty(bodies<ExpelRequest>("ExpelRequest", expelOf)), ElementsAre("1002/2", "1001/1"));
    // Holds the battle itself, so that the comparison further down can tell whether it was
    // replaced by another one.
    std::shared_ptr<clsBattle> fought = g_User.battle;
    ASSERT_NE(dynamic_cast<clsPvDBattle*>(fought.get()), nullptr);
    EXPECT_EQ(g_User.expelDanCount, 1);

    // Another start while the battle runs starts nothing.
    ExpelResponse again;
    again.set_errorid(0);
    again.set_checkpointid(1001);
    again.set_randomseed(99);
    again.set_battletype(VAR_EXPEL_DAN);
    ASSERT_TRUE(server->send("ExpelResponse", again));
    ASSERT_NO_FATAL_FAILURE(deliver([] { return true; }));
    EXPECT_EQ(g_User.battle, fought);

    // Read before the fight ends, because the silver is booked with the result; the difference
    // must equal the amount the result shows.
    const std::int64_t goldBefore = g_User.gold.value_or(0);
    ASSERT_TRUE(fightUntil([this] { return hasResult(); }));
    clsBattlescenePVE* scene = battleScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->resultInfo);
    const ResultInfo& result = *scene->resultInfo;
    EXPECT_GE(result.gold, 45000) << "the damage's silver";
    EXPECT_EQ(g_User.gold, goldBefore + result.gold);
    EXPECT_FALSE(result.heroHarm.empty());
    // The client reports the finished battle to the server in this message, so the result on
    // screen alone is not enough.
    const auto check = server->expect("ExpelCheck");
    EXPECT_TRUE(check);
}

// The tab stays open over midnight from Monday into Tuesday: the day's view turns with it.
TEST_F(ActivityTrialsTest, TheExpelViewTurnsToTheNextDayWhileOpen) {
    ASSERT_NO_FATAL_FAILURE(start(kLevel));
    std::tm lastSeconds = host::localTime(kCalendarStart);
    lastSeconds.tm_hour = 23;
    lastSeconds.tm_min = 59;
    lastSeconds.tm_sec = 50;
    // Both ends are worked out in local time, since the weekday turns at local midnight. Where
    // local time is UTC, the step from 10:00:00 to 23:59:50 is 50390 seconds.
    passTime(host::fromLocalTime(lastSeconds).value_or(0) - kCalendarStart); // Monday 23:59:50
    ASSERT_NO_FATAL_FAILURE(openHall(FunctionPage::ExpelPiXiu));
    const std::string page = root(kTagActivityExpelPiXiuPage);
    ASSERT_TRUE(bed.isShown(page + "img_dan/lba_cishu"));
    ASSERT_FALSE(bed.isShown(page + "img_qun/lba_cishu"));
    // The entrance has used about 1.5 seconds, so it is still Monday before this step and about
    // 00:00:11 on Tuesday after it.
    passTime(20);
    EXPECT_FALSE(bed.isShown(page + "img_dan/lba_cishu")) << "Tuesday";
    EXPECT_TRUE(bed.isShown(page + "img_qun/lba_cishu"));
    EXPECT_EQ(bed.text(page + "img_qun/lba_cishu"), "3");
    passTime(5 * kDay); // Sunday: both open
    EXPECT_TRUE(bed.isShown(page + "img_dan/lba_cishu"));
    EXPECT_TRUE(bed.isShown(page + "img_qun/lba_cishu"));
}

// The path runs from the challenge button over the difficulty board to one request, one battle and
// one report. The cost of 25 is read from the page first and checked against the stamina after the
// start.
TEST_F(ActivityTrialsTest, ATrialStartsFromTheBoardOnceAndItsCheckedResultFollows) {
    ASSERT_NO_FATAL_FAILURE(
        start(kLevel, [](loopback::PlayerSave& save) { save.playerinfo->set_stamina(100); }));
    ASSERT_NO_FATAL_FAILURE(openHall(FunctionPage::GainTreasureExp));
    const std::string page = root(kTagActivityGainTreasureExpPage);
    EXPECT_EQ(bed.text(page + "img_tili/lba_tili"), "100/120");
    EXPECT_EQ(bed.text(page + "img_shengyu/lba_shengyu"), "3");
    EXPECT_EQ(bed.text(page + "img_xiaohao/lba_xiaohao"), "25");
    EXPECT_FALSE(bed.isShown(page + "img_huodong"));
    EXPECT_FALSE(bed.isShown(page + "pnl_nandu"));
    ASSERT_NO_FATAL_FAILURE(tap(page + "btn_tiaozhan"));
    EXPECT_TRUE(bed.isShown(page + "pnl_nandu"));
    EXPECT_EQ(bed.text(page + "pnl_nandu/img_ditu/lba_putong"), "40");

    // tap() must succeed here, whereas the repeat below uses bed.tap(), whose false result is the
    // expected outcome.
    ASSERT_NO_FATAL_FAILURE(tap(page + "pnl_nandu/img_ditu/btn_putong"));
    // The awaited start's wait mask takes the second tap.
    EXPECT_FALSE(bed.tap(page + "pnl_nandu/img_ditu/btn_putong"));
    ASSERT_TRUE(fightUntil([this] { return battleScene() != nullptr; }, 10));
    // Reduces each start to checkpoint and battle type; the other requests become empty strings
    // and are dropped, so a second start would appear as a second "2001/1".
    const auto trials = nonEmpty(test::requestsSince(*server, 0, [](const loopback::Received& received) {
        const auto body =
            received.frame.name == "expBattleRequest" ? received.body<expBattleRequest>() : std::nullopt;
        return body ? std::to_string(body->checkpoint()) + "/" + std::to_string(body->battletype())
                    : std::string();
    }));
    EXPECT_THAT(trials, ElementsAre("2001/1")) << "sent once";
    // The save's 100 less the cost of 25. The try is counted at the start too, not only when the
    // battle is over.
    EXPECT_EQ(g_User.stamina, 75);
    EXPECT_EQ(g_User.gainTreasureExpCount, 1);

    ASSERT_TRUE(fightUntil([this] { return hasResult(); }));
    const auto check = server->expect("expBattleCheck");
    ASSERT_TRUE(check);
    const auto claim = check->body<expBattleCheck>();
    ASSERT_TRUE(claim);
    EXPECT_EQ(claim->battletype(), 1);
    clsBattlescenePVE* scene = battleScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->resultInfo);
    // What the player sees and what the client reported to the server have to be the same outcome.
    EXPECT_EQ(scene->resultInfo->result, claim->result());
}

TEST_F(ActivityTrialsTest, ATrialWithItsTriesUsedShowsItsTipAndSendsNothing) {
    ASSERT_NO_FATAL_FAILURE(start(kLevel, [](loopback::PlayerSave& save) {
        save.playerinfo->set_stamina(100);
        // Five tries are recorded as used, and the page must show "0" left, not a negative number.
        save.playerinfo->set_gainexpdancount(5);
    }));
    ASSERT_NO_FATAL_FAILURE(openHall(FunctionPage::GainExpDan));
    const std::string page = root(kTagActivityGainExpDanPage);
    EXPECT_EQ(bed.text(page + "img_shengyu/lba_shengyu"), "0") << "never below 0";
    // The board opens even with no try left; the check comes with the choice of a difficulty, so
    // both taps are needed to reach the tip.
    ASSERT_NO_FATAL_FAILURE(tap(page + "btn_tiaozhan"));
    ASSERT_NO_FATAL_FAILURE(tap(page + "pnl_nandu/img_ditu/btn_jiandan"));
    EXPECT_EQ(tipIds(), std::vector<TipId>{20003});
    EXPECT_THAT(sent(), ElementsAre());
}

} // namespace

namespace {

TEST_F(ActivityTrialsTest, ReferenceImageOfSoulGatheringWithACollectedPartner) {
    const int partner = firstPartner();
    ASSERT_NO_FATAL_FAILURE(start(kLevel, [&](loopback::PlayerSave& save) {
        collect(save, partner);
        // With one gathering done, the picture shows the paid state, with the gem price in place
        // of the free label.
        save.playerinfo->set_gathersourcount(1);
    }));
    ASSERT_NO_FATAL_FAILURE(openHall(FunctionPage::GatherSour));
    // The hint fades with time, so the picture is taken only after it has gone; earlier its
    // opacity would depend on the exact moment.
    bed.advance(2); // the hint has faded
    EXPECT_EQ(bed.text(root(kTagActivityGatherSourPage) + "pnl_juhun/lba_xiaohao"), "10");
    test::expectScreenLikeReference(bed, "soulGathering.png", "activity-");
}

} // namespace

namespace {

// The list picks a partner without moving the arrows' place: the right arrow goes on from where
// the arrows last were.
TEST_F(ActivityTrialsTest, APartnerPickedFromTheListLeavesTheArrowsWhereTheyWere) {
    // Nothing is collected, so the selection starts at the first partner, and the arrows' place is
    // index 0.
    ASSERT_NO_FATAL_FAILURE(start(kLevel));
    ASSERT_NO_FATAL_FAILURE(openHall(FunctionPage::GatherSour));
    auto& tab = tabOf<clsGatherSourSubPage>(ActivitySubPage::GatherSour);
    const std::string page = root(kTagActivityGatherSourPage);
    // The test picks the entry at index 4, so five partners are the least it can work with.
    ASSERT_GE(tab.heroes().size(), 5U);
    EXPECT_EQ(tab.heroSelected(), tab.heroes().front()) << "nothing collected: the first, grey";

    ASSERT_NO_FATAL_FAILURE(tap(page + "pnl_juhun/img_huobankuang"));
    EXPECT_TRUE(bed.isShown(page + "img_xuanzekuang"));
    engine::Node* list = bed.find(page + "img_xuanzekuang/slv_icon");
    ASSERT_NE(list, nullptr);
    std::vector<clsIconManager*> icons;
    // The list holds its icons in the inner container, possibly among other children; the cast
    // keeps the icons only, in the order of heroes().
    for (const engine::NodePtr& child : static_cast<ui::ScrollView*>(list)->innerContainer().children()) {
        if (auto* icon = dynamic_cast<clsIconManager*>(child.get())) {
            icons.push_back(icon);
        }
    }
    ASSERT_EQ(icons.size(), tab.heroes().size()) << "one icon per partner";
    // The icon and its picture are both needed for the tap, so the test stops here if either is
    // missing.
    ASSERT_TRUE(icons[4]->getIcon() != nullptr && icons[4]->getIcon()->picture() != nullptr);
    // The icons are reached through the list and not by a widget path, so the picture node is
    // tapped directly. `reached` tells whether the touch got to it.
    EXPECT_TRUE(engine::tapNode(*icons[4]->getIcon()->picture()).reached);
    bed.advance(0.5);
    EXPECT_EQ(tab.heroSelected(), tab.heroes()[4]);
    EXPECT_FALSE(bed.isShown(page + "img_xuanzekuang")) << "the pick closes the list";

    ASSERT_NO_FATAL_FAILURE(tap(page + "pnl_juhun/btn_right"));
    // The arrows were at index 0 and go on to 1. Had the pick moved them to 4, the right arrow
    // would have led to the partner after that.
    EXPECT_EQ(tab.heroSelected(), tab.heroes()[1]);
}

} // namespace
