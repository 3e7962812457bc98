// The lead wash against the loopback server: what the page shows of the record, the wash cycle
// with its requests, keep and discard by score, and the ascension show.

#include "WashFixture.h"
#include "client/user/ClientUser.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Touch.h"

#include <array>

namespace {

using test::Stats;

// Helpers that read the wash page by widget path below its panel. The fixture supplies the server,
// the player record and the taps.
class LeadWashTest : public test::WashTest {
protected:
    std::string text(const std::string& path) const { return bed.text(kWash + path).value_or("<none>"); }
    bool shown(const std::string& path) const { return bed.isShown(kWash + path); }
    // Checks both button pairs, so this is not simply the opposite of washShown(): a page that
    // mixes the pairs fails both.
    bool pendingShown() const {
        return shown("pnl_xisui/btn_baocun") && shown("pnl_xisui/btn_quxiao") &&
               !shown("pnl_xisui/btn_yici") && !shown("pnl_xisui/btn_shici");
    }
    bool washShown() const {
        return !shown("pnl_xisui/btn_baocun") && !shown("pnl_xisui/btn_quxiao") &&
               shown("pnl_xisui/btn_yici") && shown("pnl_xisui/btn_shici");
    }
    void tapWash(const std::string& path) { tap(kWash + path); }
    // A touch that begins and ends on the page's background, left of the panel.
    static void touchBackground() {
        // The touch goes straight to the dispatcher and names no widget, so whatever lies on top
        // at that point receives it: the ascension show while it runs, otherwise the page.
        engine::TouchDispatcher& touch = engine::director().touch();
        touch.touchBegan({5, 568});
        touch.touchEnded({5, 568});
    }
};

// The order is hit points, attack, defence. It must match the order of the arrays in Display,
// because one index walks through them together.
const std::array<std::string, 3> kWords = {"shengming", "gongji", "fangyu"};
constexpr engine::Color3 kGreen{0, 255, 0}, kRed{255, 0, 0}, kWhite{255, 255, 255};

// One saved record and what the page must make of it. The arrays hold one entry per stat, in the
// order of kWords.
struct Display {
    const char* what;
    int lead;
    Stats accumulated;
    Stats pending;
    std::array<const char*, 3> accumulatedText;
    std::array<const char*, 3> capText;
    std::array<const char*, 3> changeText;
    std::array<engine::Color3, 3> changeColour;
    std::array<bool, 3> reached;
    bool keepOffered;
    bool finalForm;
};

TEST_F(LeadWashTest, ThePageShowsGainsCapsAndThePendingChange) {
    const Display cases[] = {
        {"caps of the next form; a gain capped, a loss in red",
         kFirstLead,
         {140, 48, 10},
         {300, -20, 0},
         {"+140", "+48", "+10"},
         {"(最大+240)", "(最大+48)", "(最大+43)"},
         {"+100", "-20", "+0"},
         {kGreen, kRed, kWhite},
         {true, true, false},
         true,
         false},
        {"the final form takes the caps of one quality up and reaches nothing",
         kFinalLead,
         {9000, 1800, 1620},
         {0, 0, 0},
         {"+9000", "+1800", "+1620"},
         {"(最大+11250)", "(最大+2250)", "(最大+2025)"},
         {"+0", "+0", "+0"},
         {kWhite, kWhite, kWhite},
         {false, false, false},
         false,
         true},
        {"a result the caps leave no effect is still offered",
         kFirstLead,
         {240, 48, 43},
         {25, 5, 5},
         {"+240", "+48", "+43"},
         {"(最大+240)", "(最大+48)", "(最大+43)"},
         {"+0", "+0", "+0"},
         {kWhite, kWhite, kWhite},
         {true, true, true},
         true,
         false},
    };
    for (const Display& c : cases) {
        SCOPED_TRACE(c.what);
        // The record is written into the save before login, so the page reads it from the player
        // data that the server pushes.
        start(c.lead, [&](loopback::PlayerSave& save) {
            setRecord(save.leadClassAttribute, c.accumulated);
            setRecord(save.washLeadResult, c.pending);
        });
        openWash();
        for (std::size_t i = 0; i < kWords.size(); ++i) {
            SCOPED_TRACE(kWords[i]);
            const std::string row = "pnl_shuxing/lbt_" + kWords[i];
            EXPECT_EQ(text(row + "_leiji"), c.accumulatedText[i]);
            EXPECT_EQ(text(row + "_max"), c.capText[i]);
            EXPECT_EQ(text(row + "_zengjia"), c.changeText[i]);
            // The colour follows the capped change, not the rolled one: 25 on a full stat shows as
            // +0 in white.
            EXPECT_EQ(bed.find(kWash + row + "_zengjia")->color(), c.changeColour[i]);
            // A stat counts as reached when the kept value, or the kept value plus the pending
            // gain, is at the cap. In the first case hit points get there by 140 + 100 = 240, and
            // attack by its 48 already kept, although its pending change is -20.
            EXPECT_EQ(shown("pnl_shuxing/img_" + kWords[i] + "_dabiao"), c.reached[i]);
        }
        EXPECT_EQ(pendingShown(), c.keepOffered);
        // Exactly one button pair may be up, so the wash buttons are expected whenever there is no
        // result to decide on.
        EXPECT_EQ(washShown(), !c.keepOffered);
        EXPECT_EQ(shown("pnl_max"), c.finalForm);
        EXPECT_EQ(shown("pnl_yaoqiu"), !c.finalForm);
        EXPECT_EQ(shown("pnl_huashen"), !c.finalForm);
        // The page is found by name, so the old one has to go before the next case opens its own.
        bed.find("kTagLeadWashPage")->removeFromParent();
    }
}

TEST_F(LeadWashTest, TheFormsShowTheirGradesStarsAndTheAscensionRequirement) {
    start(kFirstLead);
    openWash();
    EXPECT_EQ(bed.texture(kWash + "pnl_huashen/img_jie01"), "res/UI/huashen/img_jieshu01.png");
    EXPECT_EQ(bed.texture(kWash + "pnl_huashen/img_jie02"), "res/UI/huashen/img_jieshu02.png");
    for (int star = 1; star <= 7; ++star) {
        SCOPED_TRACE(star);
        // The first form shows three of the seven stars and the next form four; the remaining star
        // images must be hidden.
        EXPECT_EQ(shown("pnl_huashen/img_star01_0" + std::to_string(star)), star <= 3);
        EXPECT_EQ(shown("pnl_huashen/img_star02_0" + std::to_string(star)), star <= 4);
    }
    // The required values equal half of the caps 240, 48 and 43, with 21.5 shown as 21.
    EXPECT_EQ(text("pnl_yaoqiu/lba_shengming"), ":120");
    EXPECT_EQ(text("pnl_yaoqiu/lba_gongji"), ":24");
    EXPECT_EQ(text("pnl_yaoqiu/lba_fangyu"), ":21");
}

// Runs two washes in one session, a single plain one and an advanced ten, so that costs add up and
// the requests can be compared as one ordered list.
TEST_F(LeadWashTest, AWashBringsAResultToKeepOrDiscardAndTheKindChosen) {
    start(kFirstLead);
    openWash();
    ASSERT_TRUE(washShown());
    tapWash("pnl_xisui/btn_yici");
    deliver("washLeadResponse");
    // Stops the test if no result arrived, because the next line dereferences the optional.
    ASSERT_TRUE(g_User.washLeadResult);
    const LeadClassAttribute rolled = *g_User.washLeadResult;
    // The fixture makes the draws return their upper bound, so the roll is a gain and keeping it
    // below needs no confirmation.
    EXPECT_GT(rolled.hp, 0);
    EXPECT_TRUE(pendingShown());
    // A single plain wash costs 100 gold and 3 stones.
    EXPECT_EQ(g_User.gold, kGoldHeld - 100);
    EXPECT_EQ(g_User.getItemCount(5002), kStonesHeld - 3);

    tapWash("pnl_xisui/btn_baocun");
    deliver("saveWashLeadResponse");
    // Nothing was accumulated at the start, so after keeping, the record equals the rolled result
    // itself.
    EXPECT_EQ(g_User.leadClassAttribute, rolled);
    EXPECT_TRUE(washShown());

    // Ticking this box switches the next wash to the advanced kind, which is paid in gems instead
    // of gold.
    tapWash("pnl_xisui/chb_gaoji_xuanze");
    tapWash("pnl_xisui/btn_shici");
    deliver("washLeadResponse");
    // Ten advanced washes cost 10 gems and 2 stones each. Gems start at kGoldHeld as well, and the
    // stones end at 100 - 3 - 20 = 77.
    EXPECT_EQ(g_User.gem, kGoldHeld - 10 * 10);
    EXPECT_EQ(g_User.getItemCount(5002), kStonesHeld - 3 - 2 * 10);
    EXPECT_EQ(sent(), (std::vector<std::string>{"washLeadRequest isTen=0 isAdvancedWash=0",
                                                "saveWashLeadRequest isSave=1",
                                                "washLeadRequest isTen=1 isAdvancedWash=1"}));
}

// One press of keep or discard on a saved result. An empty tips list means the request goes out
// without a question, and keep is the flag expected in that request.
struct Save {
    const char* what;
    Stats accumulated;
    Stats pending;
    const char* button;
    std::vector<TipId> tips;
    bool keep;
};

TEST_F(LeadWashTest, KeepingALossAndDiscardingAGainAskFirst) {
    const Save cases[] = {
        {"discarding hit points +4 sends at once", {}, {4, 0, 0}, "btn_quxiao", {}, false},
        {"discarding hit points +5 asks", {}, {5, 0, 0}, "btn_quxiao", {29002}, false},
        {"keeping a gain sends at once", {}, {5, 0, 0}, "btn_baocun", {}, true},
        {"keeping a net loss asks", {}, {5, 1, -3}, "btn_baocun", {29004}, true},
        {"discarding a gain the caps leave no effect sends at once",
         {240, 48, 43},
         {25, 5, 5},
         "btn_quxiao",
         {},
         false},
    };
    for (const Save& c : cases) {
        SCOPED_TRACE(c.what);
        start(kFirstLead, [&](loopback::PlayerSave& save) {
            setRecord(save.leadClassAttribute, c.accumulated);
            setRecord(save.washLeadResult, c.pending);
        });
        openWash();
        tapWash(std::string("pnl_xisui/") + c.button);
        EXPECT_EQ(tipIds(), c.tips);
        if (!c.tips.empty()) {
            // While the question is open nothing may have reached the server; the request follows
            // from the confirmation.
            EXPECT_TRUE(sent().empty());
            confirmTip();
        }
        const char* request = c.keep ? "saveWashLeadRequest isSave=1" : "saveWashLeadRequest isSave=0";
        EXPECT_EQ(sent(), std::vector<std::string>{request});
        deliver("saveWashLeadResponse");
        // Keeping and discarding both settle the result, so in either case the page returns to its
        // wash buttons.
        EXPECT_TRUE(washShown());
        bed.find("kTagLeadWashPage")->removeFromParent();
    }
}

TEST_F(LeadWashTest, AscendingPlaysTheShowUntilThePlayerTapsItAway) {
    // The saved stats are exactly the required 120, 24 and 21, which shows that meeting the
    // requirement is enough.
    start(kFirstLead, [](loopback::PlayerSave& save) { setRecord(save.leadClassAttribute, {120, 24, 21}); });
    openWash();
    engine::Scene* scene = bed.scene();
    // Counted with the page already open, so that later differences come from the nodes the show
    // adds.
    const std::size_t children = scene->children().size();
    tapWash("pnl_huashen/btn_shengjie");
    deliver("updateWashLeadLeadResponse");
    // The answer awaited above has a different name from the request sent here, so the two strings
    // are not interchangeable.
    EXPECT_EQ(sent(), std::vector<std::string>{"updateWashLeadRequest"});
    EXPECT_EQ(g_User.getInfo()->type, 50010);
    EXPECT_EQ(g_User.getItemCount(5002), kStonesHeld - 25);

    // The old form goes at 2/3 s; the card comes once the wash effect has played.
    bed.advance(0.7);
    EXPECT_FALSE(shown("pnl_huashen/img_hero01"));
    // Had this touch reached the page, it would have closed it, as the last touch of the test
    // does. The half second gives such a closing time to happen.
    touchBackground();
    bed.advance(0.5);
    EXPECT_NE(bed.find("kTagLeadWashPage"), nullptr) << "the show takes every touch";
    bed.advance(1.0);
    EXPECT_EQ(scene->children().size(), children + 3) << "catcher, card and the before-and-after panel";
    touchBackground();
    bed.advance(0.5);
    EXPECT_EQ(scene->children().size(), children + 3) << "no dismissal before the card's first movement ends";

    bed.advance(1.0);
    // The page has been refreshed behind the show: the left form now carries the grade image that
    // belonged to the next form, and its hero is visible again.
    EXPECT_EQ(bed.texture(kWash + "pnl_huashen/img_jie01"), "res/UI/huashen/img_jieshu02.png");
    EXPECT_TRUE(shown("pnl_huashen/img_hero01"));
    touchBackground();
    bed.advance(0.5);
    // This touch removes the show's three nodes and leaves the page open; it takes another one to
    // close the page.
    EXPECT_EQ(scene->children().size(), children);
    touchBackground();
    bed.advance(0.5);
    EXPECT_EQ(bed.find("kTagLeadWashPage"), nullptr);
}

TEST_F(LeadWashTest, TheWashOpensFromLevel21) {
    // The fill runs after start() has added the lead at level 30, so this overrides it with the
    // highest level still refused.
    start(kFirstLead, [](loopback::PlayerSave& save) { save.heroes[0].set_level(20); });
    // Calls the opener directly, because openWash() asserts that the page opens.
    EXPECT_FALSE(openLeadWash());
    EXPECT_EQ(tipIds(), std::vector<TipId>{3039});
    EXPECT_EQ(bed.find("kTagLeadWashPage"), nullptr);
}

} // namespace
