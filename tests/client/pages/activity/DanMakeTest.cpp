// The pill furnace against the loopback server: a whole run through start, three materials on
// the furnace clock and the collection, with the reminder; the material choice, the gem
// confirmation, the panels drawn from the record and the guard against a second tap.

#include "ActivityFixture.h"
#include "client/packetHandler/PacketHandler.h"
#include "client/pages/activity/danMake/DanMakeSubPage.h"
#include "client/utils/response/EventResponse.h"
#include "common/logic/define/Constants.h"
#include "common/logic/define/Tags.h"
#include "support/client/ScreenReference.h"

#include <algorithm>

#include <activity.pb.h>

namespace {

using test::ActivityTest;

// Drives the pill furnace by tapping widgets on its sub page and compares what the player sees
// with the record in g_User, the requests sent and the calls the device got. Most cases go through
// open(), which starts the server with a prepared save, opens the hall on the furnace tab and
// keeps the sub page; the two refusals start at a lower level by themselves. After a tap, a case
// waits with settleOn() or deliver() until the server's messages have changed the state, since
// nothing on screen can be trusted before that. passTime() moves the game clock, while
// bed.advance() runs frames.
constexpr int kLevel = 25;
const std::string kReminder = "addPush danMake 14400 炼丹炉有新情况，请前往查看！";

// Paths given to the helpers are relative to the furnace's root panel. furnace() is set by open()
// alone, so a case that calls start() and openHall() directly must not use it.
class DanMakeTest : public ActivityTest {
protected:
    // The fill function edits the server's save before the player enters, so the record is there
    // when the page is first drawn. A failed assertion in here leaves just this function, which is
    // why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void open(const std::function<void(loopback::PlayerSave&)>& fill = {}) {
        ASSERT_NO_FATAL_FAILURE(start(kLevel, fill));
        ASSERT_NO_FATAL_FAILURE(openHall(FunctionPage::DanMake));
        made_ = hall()->subPageAs<clsDanMakeSubPage>(ActivitySubPage::DanMake);
        ASSERT_NE(made_, nullptr);
    }
    // The furnace of the hall open().
    clsDanMakeSubPage* furnace() const { return made_; }
    std::string at(const std::string& path) const {
        return subPage(kTagActivityDanPage) + "/pnl_root/" + path;
    }
    bool shown(const std::string& path) const { return bed.isShown(at(path)); }
    // The path must name an existing node, as the result of find() is used straight away.
    engine::Color3 colour(const std::string& path) const { return bed.find(at(path))->color(); }
    // Filters the device's whole call list by prefix and keeps its order. The list grows through a
    // test, so callers compare with a running total and not with the number since the last step.
    std::vector<std::string> reminders() const {
        std::vector<std::string> found;
        std::ranges::copy_if(device->calls(), std::back_inserter(found),
                             [](const std::string& call) { return call.starts_with("addPush danMake"); });
        return found;
    }
    // The record push and the answer have arrived.
    void settleOn(const std::function<bool()>& condition) { ASSERT_NO_FATAL_FAILURE(deliver(condition)); }

private:
    // Borrowed from the hall, not owned. It is set anew by each open(), which matters where a case
    // removes the activity page and opens it again.
    clsDanMakeSubPage* made_ = nullptr;
};

constexpr engine::Color3 kBright{255, 255, 255};
// Grey has two meanings: in the select panel it marks the materials not chosen, in the adding
// panel the ones already put in.
constexpr engine::Color3 kGrey{88, 88, 88};

TEST_F(DanMakeTest, AWholeRunStartsAddsThreeMaterialsOnTheClockAndCollectsThePills) {
    ASSERT_NO_FATAL_FAILURE(open());
    // The show type follows the stage of the run: 1 is the choice of material, 2 the adding, 3 the
    // result.
    EXPECT_EQ(furnace()->currentShowType(), 1);
    EXPECT_TRUE(shown("pnl_select"));
    // The first price is taken from g_User.gold and the second from g_User.gem; both numbers come
    // back in the balances checked after a start.
    EXPECT_EQ(bed.text(at("pnl_select/lba_price01")), "10000");
    EXPECT_EQ(bed.text(at("pnl_select/lba_price02")), "100");
    EXPECT_EQ(bed.text(at("pnl_select/lba_price03")), "180");
    EXPECT_TRUE(dotShown(7)) << "an idle furnace";

    // The low grade costs silver: no confirmation.
    ASSERT_NO_FATAL_FAILURE(tap(at("pnl_select/btn_cailiao01")));
    // The pill buttons sit in a panel that unfolds when a material is tapped, so this tap has to
    // come second.
    ASSERT_NO_FATAL_FAILURE(tap(at("pnl_select/pnl_selectNext/btn_jingyandan")));
    EXPECT_EQ(tipIds(), std::vector<TipId>{});
    // The record's fields are optional and may be empty before the first run; value_or(0) lets the
    // wait poll them from the start.
    settleOn([] { return g_User.danMakeRecord.refineType.value_or(0) == VAR_DAN_LOW; });
    EXPECT_EQ(g_User.gold, kGoldHeld - 10000);
    EXPECT_EQ(furnace()->currentShowType(), 2);
    EXPECT_TRUE(shown("pnl_add/img_wenzi_add"));
    EXPECT_FALSE(shown("pnl_add/img_wenzi_time"));
    EXPECT_NE(bed.find(at("img_liandanlu"))->childByTag(clsDanMakeSubPage::kBurningTag), nullptr);
    EXPECT_EQ(reminders(), std::vector<std::string>{}) << "starting a run starts no clock";

    // Each round adds one material, checks the clock and lets it run out. The last round differs:
    // the furnace has already moved to the result panel, so there is no add button left for a
    // refused tap.
    for (int material = 1; material <= VAR_DAN_REFINECOUNT; ++material) {
        SCOPED_TRACE(material);
        ASSERT_NO_FATAL_FAILURE(tap(at("pnl_add/btn_add")));
        settleOn([&] { return g_User.danMakeRecord.refineCount.value_or(0) == material; });
        EXPECT_EQ(reminders().size(), static_cast<std::size_t>(material))
            << "one reminder per accepted material";
        // With three materials, the first two keep the adding panel and the third switches to the
        // result panel, where the last clock runs.
        const std::string panel = material < VAR_DAN_REFINECOUNT ? "pnl_add/" : "pnl_result/";
        EXPECT_TRUE(shown(panel + "img_wenzi_time")) << "the clock's caption once the server has taken it";
        EXPECT_FALSE(shown(panel + "img_wenzi_add"));
        // Frames are needed for the tick to write the label. The game clock stands still
        // meanwhile, so the full 4 * 3600 = 14400 seconds are shown.
        bed.advance(0.1);
        EXPECT_EQ(bed.text(at(panel + "img_wenzi_time/lba_time")), "04:00:00");
        if (material < VAR_DAN_REFINECOUNT) {
            EXPECT_EQ(colour("pnl_add/img_icon0" + std::to_string(material)), kGrey);
            EXPECT_TRUE(shown("pnl_add/img_wenzi_yitianjia0" + std::to_string(material)));
            // A material while the clock runs: the server refuses, and no reminder comes of it.
            ASSERT_NO_FATAL_FAILURE(tap(at("pnl_add/btn_add")));
            settleOn([&] { return !bed.tips().empty(); });
            EXPECT_EQ(tipIds(), std::vector<TipId>{60006});
            EXPECT_EQ(reminders().size(), static_cast<std::size_t>(material));
            // A tip left here would end the next round's wait at once, before that round's refusal
            // has arrived.
            bed.clearTips();
        }
        // The whole waiting time must pass, or the server would refuse the next material as it did
        // just above.
        passTime(VAR_DANMAKE_TIME);
        EXPECT_TRUE(shown(panel + "img_wenzi_add")) << "the clock's end turns the caption within a tick";
    }
    EXPECT_EQ(furnace()->currentShowType(), 3);
    EXPECT_TRUE(shown("pnl_result/btn_lingqu"));
    // No answer has come since the third material went in, so the dot keeps the state it had then,
    // although the clock has run out.
    EXPECT_FALSE(dotShown(7)) << "the tick leaves the furnace's dot to its answers";

    ASSERT_NO_FATAL_FAILURE(tap(at("pnl_result/btn_lingqu")));
    EXPECT_TRUE(g_eventResponse.isPending("danMakeCompleteResponse"));
    // The collection is awaited by its pending mark and not by a field of the record, so the
    // checks below start after the answer itself was handled.
    settleOn([] { return !g_eventResponse.isPending("danMakeCompleteResponse"); });
    bed.advance(2);
    EXPECT_EQ(g_User.getItemCount(5103), 30);
    EXPECT_EQ(g_User.getItemCount(5104), 5);
    EXPECT_EQ(g_User.getItemCount(5105), 1);
    EXPECT_TRUE(shown("pnl_result/btn_return"));
    EXPECT_TRUE(shown("pnl_result/img_wenzi_result"));
    EXPECT_FALSE(shown("pnl_result/btn_lingqu"));
    for (const char* slot : {"pnl_result/pnl_icon01", "pnl_result/pnl_icon02", "pnl_result/pnl_icon03"}) {
        EXPECT_TRUE(shown(slot)) << slot;
        // Three kinds of item were gained, so each of the three slots holds exactly one icon.
        EXPECT_EQ(bed.find(at(slot))->children().size(), 1U) << slot;
    }
    EXPECT_EQ(bed.find(at("img_liandanlu"))->children().size(), 0U) << "the fire is out";
    EXPECT_TRUE(dotShown(7)) << "the furnace is idle again";

    // Going back to the choice is local to the page: the list of requests below ends with the
    // collection.
    ASSERT_NO_FATAL_FAILURE(tap(at("pnl_result/btn_return")));
    EXPECT_EQ(furnace()->currentShowType(), 1);
    EXPECT_TRUE(shown("pnl_select"));
    // One start, five additions and one collection: the first two rounds send an accepted and a
    // refused addition each, the third round one, so 2 + 2 + 1 = 5.
    EXPECT_EQ(sent(), (std::vector<std::string>{"danMakeRequest", "danMakeAddMaterialRequest",
                                                "danMakeAddMaterialRequest", "danMakeAddMaterialRequest",
                                                "danMakeAddMaterialRequest", "danMakeAddMaterialRequest",
                                                "danMakeCompleteRequest"}));
}

TEST_F(DanMakeTest, ASecondTapBeforeTheAnswerSendsNothingMoreUntilTheAnswerOrTheTimeLimit) {
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(tap(at("pnl_select/btn_cailiao01")));
    // The start, then the pill panel opened again and the start tapped again, all before the
    // server's answer is read.
    ASSERT_NO_FATAL_FAILURE(tap(at("pnl_select/pnl_selectNext/btn_jingyandan")));
    ASSERT_NO_FATAL_FAILURE(tap(at("pnl_select/btn_cailiao01")));
    ASSERT_NO_FATAL_FAILURE(tap(at("pnl_select/pnl_selectNext/btn_jingyandan")));
    EXPECT_EQ(sent(), std::vector<std::string>{"danMakeRequest"});
    settleOn([] { return g_User.danMakeRecord.refineType.value_or(0) != 0; });

    ASSERT_NO_FATAL_FAILURE(tap(at("pnl_add/btn_add")));
    ASSERT_NO_FATAL_FAILURE(tap(at("pnl_add/btn_add")));
    EXPECT_EQ(sent(), (std::vector<std::string>{"danMakeRequest", "danMakeAddMaterialRequest"}));
    settleOn([] { return g_User.danMakeRecord.refineCount.value_or(0) == 1; });
    EXPECT_EQ(reminders().size(), 1U);

    // An answer that never comes blocks for the time limit only.
    passTime(VAR_DANMAKE_TIME);
    // The clock has run out, so it is not what holds the taps back here. The first tap goes out as
    // the third request and the second is dropped; nothing is delivered in between, so the guard
    // is still waiting. After PendingRequest::kSeconds the next tap goes out as the fourth.
    ASSERT_NO_FATAL_FAILURE(tap(at("pnl_add/btn_add")));
    ASSERT_NO_FATAL_FAILURE(tap(at("pnl_add/btn_add")));
    EXPECT_EQ(sent().size(), 3U);
    bed.advance(PendingRequest::kSeconds);
    ASSERT_NO_FATAL_FAILURE(tap(at("pnl_add/btn_add")));
    EXPECT_EQ(sent().size(), 4U);
}

TEST_F(DanMakeTest, AGemGradeAsksFirstAndACancelSendsNothing) {
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(tap(at("pnl_select/btn_cailiao02")));
    ASSERT_NO_FATAL_FAILURE(tap(at("pnl_select/pnl_selectNext/btn_jinjiedan")));
    // The question depends on the pill: this one asks with 400006, the other pill of the same
    // material with 400005.
    ASSERT_EQ(tipIds(), std::vector<TipId>{400006});
    ASSERT_EQ(bed.tips().back().args.size(), 1U);
    // std::get also checks the type: a price passed as anything but a 64-bit integer throws and
    // fails the test.
    EXPECT_EQ(std::get<std::int64_t>(bed.tips().back().args[0].value()), 100) << "the gem price";
    ASSERT_TRUE(bed.cancelLastTip());
    // Gives a request time to go out, so that the empty list below means something.
    bed.advance(0.3);
    EXPECT_EQ(sent(), std::vector<std::string>{});
    EXPECT_TRUE(shown("pnl_select/pnl_selectNext")) << "the pill panel stays open";

    bed.clearTips();
    // The pill panel is still open after the cancel, so no material has to be tapped first.
    ASSERT_NO_FATAL_FAILURE(tap(at("pnl_select/pnl_selectNext/btn_jingyandan")));
    ASSERT_EQ(tipIds(), std::vector<TipId>{400005});
    ASSERT_TRUE(bed.confirmLastTip());
    settleOn([] { return g_User.danMakeRecord.refineType.value_or(0) == VAR_DAN_MIDDLE; });
    EXPECT_EQ(g_User.gem, kGemsHeld - 100);
    EXPECT_EQ(g_User.danMakeRecord.gainType, VAR_DANMAKE_GAIN_JINGYAN);
    // The spending is reported with the same 100 gems that left the balance.
    EXPECT_NE(std::ranges::find(device->calls(), "currencySpending 炼丹 1 100"), device->calls().end());
}

TEST_F(DanMakeTest, TappingTheChosenMaterialAgainFoldsThePillPanelWithAllBright) {
    ASSERT_NO_FATAL_FAILURE(open());
    const auto colours = [&] {
        std::vector<engine::Color3> found;
        for (const char* button :
             {"pnl_select/btn_cailiao01", "pnl_select/btn_cailiao02", "pnl_select/btn_cailiao03"}) {
            found.push_back(colour(button));
        }
        return found;
    };
    ASSERT_NO_FATAL_FAILURE(tap(at("pnl_select/btn_cailiao03")));
    EXPECT_EQ(colours(), (std::vector<engine::Color3>{kGrey, kGrey, kBright}));
    // The grade is the position of the chosen button, and 0 stands for no choice.
    EXPECT_EQ(furnace()->selectedGrade(), 3);
    EXPECT_TRUE(shown("pnl_select/pnl_selectNext"));
    ASSERT_NO_FATAL_FAILURE(tap(at("pnl_select/btn_cailiao03")));
    EXPECT_EQ(colours(), (std::vector<engine::Color3>{kBright, kBright, kBright}));
    EXPECT_EQ(furnace()->selectedGrade(), 0);
    EXPECT_FALSE(shown("pnl_select/pnl_selectNext"));
    // Chosen anew: the other two grey again.
    ASSERT_NO_FATAL_FAILURE(tap(at("pnl_select/btn_cailiao03")));
    EXPECT_EQ(colours(), (std::vector<engine::Color3>{kGrey, kGrey, kBright}));
    EXPECT_TRUE(shown("pnl_select/pnl_selectNext"));
    EXPECT_EQ(furnace()->selectedGrade(), 3);
}

TEST_F(DanMakeTest, TheAddingPanelIsDrawnFromTheRecord) {
    // The grade in the record picks one picture, which all three slots share.
    const struct {
        int grade;
        const char* picture;
    } cases[] = {
        {2, "res/UI/liandanzhiyao/img_zhengui.png"},
        {7, "res/UI/liandanzhiyao/img_jipin.png"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.grade);
        ASSERT_NO_FATAL_FAILURE(open([&](loopback::PlayerSave& save) {
            DanMakeRecordMsg& furnace = save.danMakeRecord.emplace();
            furnace.set_refinetype(each.grade);
            furnace.set_refinecount(1);
            // A zero clock with one material in means the furnace waits for the second: one slot
            // is grey and two are bright.
            furnace.set_refinecd(0);
            furnace.set_gaintype(1);
        }));
        EXPECT_EQ(furnace()->currentShowType(), 2);
        EXPECT_EQ(colour("pnl_add/img_icon01"), kGrey);
        EXPECT_TRUE(shown("pnl_add/img_wenzi_yitianjia01"));
        for (const char* slot : {"pnl_add/img_icon02", "pnl_add/img_icon03"}) {
            EXPECT_EQ(colour(slot), kBright);
        }
        EXPECT_FALSE(shown("pnl_add/img_wenzi_yitianjia02"));
        for (const char* slot : {"pnl_add/img_icon01", "pnl_add/img_icon02", "pnl_add/img_icon03"}) {
            EXPECT_EQ(bed.texture(at(slot)), each.picture);
        }
        // The old page must go before the next case opens its own, or the paths could still find
        // the widgets drawn for the previous grade.
        bed.scene()->removeChildByTag(kTagActivityPage);
    }
}

TEST_F(DanMakeTest, SwitchingTabsClosesTheAwardPreview) {
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(tap(at("btn_jiangli")));
    bed.advance(0.5);
    EXPECT_TRUE(shown("img_jiangli"));
    EXPECT_EQ(bed.find(at("img_jiangli"))->children().size(), 4U) << "the four pills the furnace gives";
    hall()->showSubPage(static_cast<int>(ActivitySubPage::FreeStamina));
    // Coming back matters: the preview must be closed when the furnace is on screen again, not
    // merely hidden along with its tab.
    hall()->showSubPage(static_cast<int>(ActivitySubPage::DanMake));
    EXPECT_FALSE(shown("img_jiangli"));
}

} // namespace

namespace {

TEST_F(DanMakeTest, ReferenceImageOfTheFurnaceWithAMaterialIn) {
    ASSERT_NO_FATAL_FAILURE(open([](loopback::PlayerSave& save) {
        DanMakeRecordMsg& furnace = save.danMakeRecord.emplace();
        furnace.set_refinetype(VAR_DAN_MIDDLE);
        furnace.set_refinecount(1);
        // The record holds the moment the clock ends, not a duration: 10800 + 1500 + 7 = 12307
        // seconds after the calendar's start, shown as 03:25:07.
        furnace.set_refinecd(static_cast<std::int64_t>(kCalendarStart) + 3 * 3600 + 25 * 60 + 7);
        furnace.set_gaintype(VAR_DANMAKE_GAIN_JINGYAN);
    }));
    // These frames let the page settle for the picture without moving the game clock, so the label
    // still shows the full remainder.
    bed.advance(1);
    EXPECT_EQ(bed.text(at("pnl_add/img_wenzi_time/lba_time")), "03:25:07");
    test::expectScreenLikeReference(bed, "pillFurnace.png", "activity-");
    EXPECT_EQ(log.missingPictures(), std::vector<std::string>{}) << "every picture of the furnace is made";
}

} // namespace

namespace {

// The hall shows a closed tab when a feature page asks for it; the server keeps the gate.
TEST_F(DanMakeTest, TheServerRefusesAFurnaceStillClosedAndNothingIsRedrawn) {
    // Level 20 is too low for the furnace on the server, so open() with its level 25 cannot be
    // used.
    ASSERT_NO_FATAL_FAILURE(start(20));
    ASSERT_NO_FATAL_FAILURE(openHall(FunctionPage::DanMake));
    const std::string select = subPage(kTagActivityDanPage) + "/pnl_root/pnl_select/";
    ASSERT_NO_FATAL_FAILURE(tap(select + "btn_cailiao01"));
    ASSERT_NO_FATAL_FAILURE(tap(select + "pnl_selectNext/btn_jingyandan"));
    ASSERT_NO_FATAL_FAILURE(deliver([&] { return !bed.tips().empty(); }));
    EXPECT_EQ(tipIds(), std::vector<TipId>{3011});
    EXPECT_EQ(g_User.gold, kGoldHeld);
    EXPECT_EQ(g_User.danMakeRecord.refineType.value_or(0), 0);
    // Cuts the trailing slash, which turns the prefix for the buttons into the path of the select
    // panel itself.
    EXPECT_TRUE(bed.isShown(select.substr(0, select.size() - 1)));
}

} // namespace

namespace {

// The record push and the answer can come in one read: the push's redraw of the hall runs the
// furnace's tick, so the redraw after the answer already shows the clock's caption.
// A gem-priced start is reported to the analytics only once the server accepts it.
TEST_F(DanMakeTest, ARefusedGemStartReportsNoSpending) {
    ASSERT_NO_FATAL_FAILURE(start(20));
    ASSERT_NO_FATAL_FAILURE(openHall(FunctionPage::DanMake));
    const std::string select = subPage(kTagActivityDanPage) + "/pnl_root/pnl_select/";
    ASSERT_NO_FATAL_FAILURE(tap(select + "btn_cailiao02"));
    ASSERT_NO_FATAL_FAILURE(tap(select + "pnl_selectNext/btn_jingyandan"));
    ASSERT_EQ(tipIds(), std::vector<TipId>{400005});
    ASSERT_TRUE(bed.confirmLastTip());
    // Removes the confirmation's own tip, so that the wait below ends on the server's refusal and
    // not on the question.
    bed.clearTips();
    ASSERT_NO_FATAL_FAILURE(deliver([&] { return !bed.tips().empty(); }));
    EXPECT_EQ(tipIds(), std::vector<TipId>{3011});
    EXPECT_EQ(g_User.gem, kGemsHeld);
    // Matches by prefix, so a spending report of any amount would be counted.
    EXPECT_EQ(
        std::ranges::count_if(device->calls(),
                              [](const std::string& call) { return call.starts_with("currencySpending"); }),
        0);
}

TEST_F(DanMakeTest, AClockThatComesWithTheAnswerShowsAtOnce) {
    ASSERT_NO_FATAL_FAILURE(open([](loopback::PlayerSave& save) {
        DanMakeRecordMsg& furnace = save.danMakeRecord.emplace();
        furnace.set_refinetype(VAR_DAN_LOW);
        furnace.set_refinecount(0);
        furnace.set_refinecd(0);
        furnace.set_gaintype(VAR_DANMAKE_GAIN_JINGYAN);
    }));
    ASSERT_TRUE(shown("pnl_add/img_wenzi_add"));
    // The push carries the count and the clock but neither grade nor pill, and it must come before
    // the answer to set up the case.
    asynInfo record;
    DanMakeRecordMsg& furnace = *record.mutable_playerinfo()->mutable_danmakerecord();
    furnace.set_refinecount(1);
    furnace.set_refinecd(static_cast<std::int64_t>(kCalendarStart) + VAR_DANMAKE_TIME);
    ASSERT_NO_FATAL_FAILURE(push(record));
    danMakeAddMaterialResponse answer;
    answer.set_errorid(0);
    // The answer goes straight to the packet handler, without a tap or a request before it.
    ASSERT_EQ(spt_OnPacketHandler("danMakeAddMaterialResponse", answer.SerializeAsString()), 0);
    // No frames run between the answer and these checks, so the caption must be right without
    // waiting for a later tick.
    EXPECT_TRUE(shown("pnl_add/img_wenzi_time"));
    EXPECT_FALSE(shown("pnl_add/img_wenzi_add"));
    // The reminder comes from handling the incoming messages, as no button was tapped in this
    // case.
    EXPECT_EQ(reminders().size(), 1U);
}

} // namespace
