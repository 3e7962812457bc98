/*
 * Shows result pages for hand-made battle records and checks which page is chosen, what it
 * displays and where it leads. ShowResultPage() picks the win, fail or damage page, which then
 * reveals itself in steps: header, portraits, stars, the rise, the counters and the loot. A tap
 * during the counters speeds the reveal up, and a tap after it leaves for the hub or opens the
 * level-up page first. The tests follow this by advancing the bed's clock by known lengths, so a
 * changed duration in the page shifts several of them. Tests that run several cases destroy the
 * page or call SetUp() again to start the next case clean.
 */
#include "client/pages/battle/ResultPage.h"

#include "BattlePagesFixture.h"
#include "CH/ch_common/RuleTestServices.h"
#include "client/pages/PageManager.h"
#include "client/pages/battle/FailResultPage.h"
#include "client/pages/battle/HarmResultPage.h"
#include "client/pages/battle/LevelUpPage.h"
#include "client/pages/battle/WinResultPage.h"
#include "client/utils/Sound.h"
#include "client/utils/game/GameGlobals.h"
#include "common/logic/define/Tags.h"
#include "platform/audio/AudioEngine.h"
#include "platform/engine/Director.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

using test::ClientBed;

// The numbers a record carries in its result field. The chosen page depends on the battle's kind
// as well: a lost PVE fight gets the fail page, a lost PVB fight the damage page.
constexpr int kWin = 1;
constexpr int kLost = 2;
constexpr int kTimeout = 3;

// The paths below are built from this one. Strings at namespace scope are initialised in the order
// they are written, so it has to stay above them.
const std::string kPage = "kTagResultPage/pnl_root/pnl_content";
const std::string kHeader = kPage + "/img_biaotou";
const std::string kStrip = kPage + "/img_bg/img_heitiao";
const std::string kBlock = kPage + "/img_bg/img_ditu";

// From the show: the header's stamp 0.3 s, three portraits 0.36 s, three stars 0.7 s, the rise
// 0.4 s; then taps are taken and the counters start.
constexpr double kCountersStart = 0.3 + 0.36 + 0.7 + 0.4;
// Long enough for any reveal to finish at the normal pace.
constexpr double kWholeReveal = 5;

// The timed tests rely on these contents: exp and gold make two counters that roll one after the
// other, and two loot entries fill two slots. Another reward here would lengthen the reveal.
ResultInfo campaignWin() {
    ResultInfo r;
    r.type = BattleType::PVE;
    r.result = kWin;
    r.stars = 3;
    r.exp = 120;
    r.gold = 300;
    r.loots = {{6, 5101, 2}, {2, 0, 50}};
    return r;
}

class ResultPages : public test::BattlePagesTest {
protected:
    // Null both when no page is open and when the node is of another type. The bed's scene owns
    // the page, so look it up again after anything that may destroy it.
    clsResultPage* page() const { return dynamic_cast<clsResultPage*>(bed.find("kTagResultPage")); }
    bool hubRuns() const { return bed.scene() == hub.get(); }
    // A missing page counts as not yet skippable, so an assertion on this fails cleanly instead of
    // reading through null.
    bool skipShow() const {
        const clsResultPage* p = page();
        return p != nullptr && p->bSkipShow();
    }
    bool revealed() const {
        const clsResultPage* p = page();
        return p != nullptr && p->bShowAllResult();
    }
    // Does nothing when the page has already gone, so it can end a case whatever became of the
    // page.
    void destroyPage() const {
        if (clsResultPage* p = page()) {
            p->destroy();
        }
    }
};

// A missing kind with a win gets the win page, and a missing result outside the damage kinds gets
// the fail page. PVB, PVX and PVFB get the damage page and the winning sound for a win, a loss and
// no result alike.
TEST_F(ResultPages, TheKindAndTheResultChooseThePage) {
    enum class Kind { Win, Fail, Harm };
    struct Case {
        std::optional<BattleType> type;
        std::optional<int> result;
        Kind page;
        const char* sound;
    };
    const Case cases[] = {
        {std::nullopt, kWin, Kind::Win, "eft_result_win"},
        {BattleType::PVE, kLost, Kind::Fail, "eft_result_lost"},
        // a record that carries no result (an error answer never gets here) is a loss, not a crash
        {BattleType::PVE, std::nullopt, Kind::Fail, "eft_result_lost"},
        {std::nullopt, std::nullopt, Kind::Fail, "eft_result_lost"},
        {BattleType::PVP, kWin, Kind::Win, "eft_result_win"},
        {BattleType::PVR, kTimeout, Kind::Fail, "eft_result_lost"},
        {BattleType::PVF, kWin, Kind::Win, "eft_result_win"},
        {BattleType::PVM, kLost, Kind::Fail, "eft_result_lost"},
        // the boss-like kinds count damage: a lost fight sounds like a win
        {BattleType::PVB, kLost, Kind::Harm, "eft_result_win"},
        {BattleType::PVX, std::nullopt, Kind::Harm, "eft_result_win"},
        {BattleType::PVFB, kWin, Kind::Harm, "eft_result_win"},
    };
    for (const Case& c : cases) {
        ResultInfo r;
        r.type = c.type;
        r.result = c.result;
        // The music starts before the recorded calls are cleared. That way the first call in the
        // list is the page's own, and it must be the stop of this music.
        playBGM("BGM_Battle");
        bed.clearAudio();
        ShowResultPage(r);
        clsResultPage* shown = page();
        ASSERT_NE(shown, nullptr);
        // The concrete type is what tells the pages apart, since all three are found under the
        // same tag; exactly one of the casts is tried for each case.
        const bool chosen = c.page == Kind::Win    ? dynamic_cast<clsWinResultPage*>(shown) != nullptr
                            : c.page == Kind::Fail ? dynamic_cast<clsFailResultPage*>(shown) != nullptr
                                                   : dynamic_cast<clsHarmResultPage*>(shown) != nullptr;
        EXPECT_TRUE(chosen) << "type " << (c.type ? static_cast<int>(*c.type) : 0) << ", result "
                            << c.result.value_or(0);
        EXPECT_EQ(shown->localZOrder(), clsResultPage::kZOrder);
        const auto& calls = bed.audioCalls();
        EXPECT_FALSE(audio::audioEngine().isMusicPlaying());
        EXPECT_EQ(calls.front(), "stopMusic keep");
        EXPECT_NE(std::ranges::find(calls, "playEffect res/Sound_Mp3/" + std::string(c.sound) + ".mp3 once"),
                  calls.end());
        // The next case looks its page up by the same tag, so this one must be gone by then.
        shown->destroy();
    }
}

// The clock is followed from the show: 0.2 s, 0.45 s and 0.85 s, then just past the start of the
// counters at 1.76 s, then 0.3 s into the first of them. The reveal runs at scale 1 although
// g_speed is 1.5; the player's speed returns when all is revealed.
TEST_F(ResultPages, TheRevealRunsStepByStepAndATapFastForwardsIt) {
    g_speed = 1.5;
    test::ScriptedRandom draws({2, 1}); // the partners of positions 3 and then 2
    ShowResultPage(campaignWin());

    bed.advance(0.2); // the header is being stamped
    EXPECT_EQ(bed.find(kPage + "/img_portrait1"), nullptr);
    // At 0.45 s the header's 0.3 s are over and the portraits' 0.36 s are running; all three
    // images exist already, but no star does until 0.66 s.
    bed.advance(0.25);
    EXPECT_EQ(bed.texture(kPage + "/img_portrait1"), bodyOf(test::kLeadType));
    // Two draws serve three portraits, as the lead takes the first place. With 2 and 1 drawn, the
    // partners appear in the reverse of their lineup order.
    EXPECT_EQ(bed.texture(kPage + "/img_portrait2"), bodyOf(test::kPartnerTypes[1]));
    EXPECT_EQ(bed.texture(kPage + "/img_portrait3"), bodyOf(test::kPartnerTypes[0]));
    EXPECT_EQ(bed.find(kPage + "/img_portrait4"), nullptr);
    EXPECT_FALSE(bed.isShown(kHeader + "/img_xing1"));
    bed.advance(0.4);
    EXPECT_TRUE(bed.isShown(kHeader + "/img_xing1"));
    EXPECT_FALSE(bed.isShown(kStrip));

    bed.tap("kTagResultPage/pnl_root"); // before the rise has run 0.4 s: nothing
    EXPECT_EQ(timeScale(), 1);
    // 0.85 s have passed, so 0.91 s are left until the counters start; the added frame carries the
    // clock over that boundary in spite of rounding.
    bed.advance(kCountersStart - 0.85 + ClientBed::kFrameSeconds);
    ASSERT_TRUE(skipShow());
    EXPECT_TRUE(bed.isShown(kStrip));
    EXPECT_TRUE(bed.isShown(kStrip + "/lba_exp"));
    EXPECT_FALSE(bed.isShown(kStrip + "/lba_shengwang"));
    // 0.3 s is shorter than the 0.51 s between the two counters, so exp is already rolling while
    // gold still has its preset text.
    bed.advance(0.3);
    EXPECT_NE(bed.text(kStrip + "/lba_exp"), "/0");  // exp rolls
    EXPECT_EQ(bed.text(kStrip + "/lba_gold"), "/0"); // gold rolls 0.51 s after it

    bed.tap("kTagResultPage/pnl_root");
    EXPECT_EQ(timeScale(), clsResultPage::kFastForward);
    // Frames are counted here and not seconds of the reveal: at the fast-forward scale three
    // frames are enough for the rest of the counters and both loot slots.
    bed.advance(3 * ClientBed::kFrameSeconds);
    EXPECT_TRUE(revealed());
    EXPECT_EQ(timeScale(), 1.5);
    EXPECT_EQ(bed.text(kStrip + "/lba_gold"), "300");
    EXPECT_TRUE(bed.isShown(kBlock + "/img_huodedaoju/img_wupin01"));
    EXPECT_TRUE(bed.isShown(kBlock + "/img_huodedaoju/img_wupin02"));
    // The record has two loot entries, so the third slot of the layout must stay hidden.
    EXPECT_FALSE(bed.isShown(kBlock + "/img_huodedaoju/img_wupin03"));
    EXPECT_TRUE(bed.isShown(kBlock + "/img_continue"));
}

TEST_F(ResultPages, TheLootListFollowsTheCountersAndEndsTheReveal) {
    ShowResultPage(campaignWin());
    // Two counters of 0.51 s put the loot list at 1.76 + 1.02 = 2.78 s. The checks stand on either
    // side of it, at 2.73 s and 2.83 s.
    bed.advance(kCountersStart + 2 * 0.51 - 0.05);
    EXPECT_FALSE(bed.isShown(kBlock + "/img_huodedaoju"));
    bed.advance(0.1);
    EXPECT_TRUE(bed.isShown(kBlock + "/img_huodedaoju"));
    EXPECT_FALSE(revealed());
    bed.advance(0.01 + 0.1 * 3); // two slots filled
    EXPECT_TRUE(revealed());
    EXPECT_TRUE(bed.isShown(kBlock + "/img_continue"));
}

// A PVE win with 2 stars shows 2, a PVF win with 0 shows 3, and a lost PVE fight with 1 shows 1.
// Only a win outside the campaign overrides the number in the record.
TEST_F(ResultPages, StarsFollowTheKindAndTheRecord) {
    struct Case {
        BattleType type;
        int result;
        int stars;
        int shown;
    };
    const Case cases[] = {
        {BattleType::PVE, kWin, 2, 2}, // a campaign win shows the server's stars
        {BattleType::PVF, kWin, 0, 3}, // any other win shows three
        {BattleType::PVR, kWin, 1, 3},
        {BattleType::PVE, kLost, 1, 1}, // a loss shows what its record holds
    };
    for (const Case& c : cases) {
        ResultInfo r;
        r.type = c.type;
        r.result = c.result;
        r.stars = c.stars;
        ShowResultPage(r);
        bed.advance(kWholeReveal);
        for (int i = 1; i <= 3; ++i) {
            // Compares all three stars in each case, so a star too many fails just as a missing
            // one does.
            EXPECT_EQ(bed.isShown(kHeader + "/img_xing" + std::to_string(i)), i <= c.shown)
                << "type " << static_cast<int>(c.type) << ", star " << i;
        }
        destroyPage();
    }
}

// The win blocks share one area of the page, so a case names what must appear and, except for the
// loss, what must stay hidden beside it.
TEST_F(ResultPages, TheKindBlockShowsWhatTheBattleWon) {
    struct Case {
        const char* name;
        ResultInfo record;
        std::vector<std::string> shown;
        std::vector<std::string> hidden;
    };
    ResultInfo rankUp{
        .type = BattleType::PVR, .result = kWin, .gold = 10, .prestige = 40, .oldRank = 90, .newRank = 12};
    // Equal ranks are what selects the block for a kept rank; rankUp goes from 90 to 12 and gets
    // the other one.
    ResultInfo rankKept{.type = BattleType::PVR, .result = kWin, .oldRank = 12, .newRank = 12};
    ResultInfo robbed{.type = BattleType::PVP, .result = kWin, .fragmentType = 5311};
    // Without a fragmentType the fight is still a win, but the robbery block reports that nothing
    // was taken.
    ResultInfo nothingRobbed{.type = BattleType::PVP, .result = kWin};
    // A mine uses the block of a successful robbery again, without its single icon.
    ResultInfo mine{.type = BattleType::PVM, .result = kWin, .goldGain = 500, .rockGain = 20};
    ResultInfo lost{.type = BattleType::PVP, .result = kLost};
    const Case cases[] = {
        {"arena, rank changed",
         rankUp,
         {"img_tiaozhanchenggong", kStrip.substr(kPage.size() + 1) + "/lba_shengwang"},
         {"img_paimingbubian"}},
        {"arena, rank kept", rankKept, {"img_paimingbubian"}, {"img_tiaozhanchenggong"}},
        {"robbed",
         robbed,
         {"img_qiangduochenggong", "img_qiangduochenggong/img_icon"},
         {"img_qiangduoshibai"}},
        {"nothing robbed", nothingRobbed, {"img_qiangduoshibai"}, {"img_qiangduochenggong"}},
        {"mine", mine, {"img_qiangduochenggong"}, {"img_qiangduochenggong/img_icon"}},
        {"lost", lost, {"pnl_zhandoushibai"}, {}},
    };
    for (const Case& c : cases) {
        ShowResultPage(c.record);
        bed.advance(kWholeReveal);
        for (const std::string& block : c.shown) {
            // Names are taken from kBlock, except those that start with img_bg, which are taken
            // from kPage. The strip needs this because it lies beside the block: cutting kPage and
            // its slash from kStrip leaves img_bg/img_heitiao.
            const std::string path = block.starts_with("img_bg") ? kPage + "/" + block : kBlock + "/" + block;
            EXPECT_TRUE(bed.isShown(path)) << c.name << ": " << block;
        }
        for (const std::string& block : c.hidden) {
            EXPECT_FALSE(bed.isShown(kBlock + "/" + block)) << c.name << ": " << block;
        }
        destroyPage();
    }
}

TEST_F(ResultPages, RanksAndMineGainsAreFilledIn) {
    ShowResultPage({.type = BattleType::PVR, .result = kWin, .prestige = 40, .oldRank = 90, .newRank = 12});
    bed.advance(kWholeReveal);
    EXPECT_EQ(bed.text(kBlock + "/img_tiaozhanchenggong/lba_paiming_before"), "90");
    EXPECT_EQ(bed.text(kBlock + "/img_tiaozhanchenggong/lba_paiming_after"), "12");
    EXPECT_EQ(bed.text(kStrip + "/lba_shengwang"), "40");
    // Closed before the second record is shown, so the texts read below belong to the mine's page
    // and not to the arena's.
    destroyPage();

    ShowResultPage({.type = BattleType::PVM, .result = kWin, .goldGain = 500, .rockGain = 20});
    bed.advance(kWholeReveal);
    EXPECT_EQ(bed.text(kStrip + "/lba_exp"), "/0"); // nothing to roll: the presets stay
    EXPECT_EQ(bed.text(kStrip + "/lba_gold"), "/0");
    // Each of the two gains, 500 and 20, gets an icon of its own; the panels are empty in the
    // layout until the page adds a clsIconManager.
    EXPECT_NE(bed.find(kBlock + "/img_qiangduochenggong/pnl_icon1/clsIconManager"), nullptr);
    EXPECT_NE(bed.find(kBlock + "/img_qiangduochenggong/pnl_icon2/clsIconManager"), nullptr);
}

TEST_F(ResultPages, TheDamagePageShowsEachPartnersShare) {
    ResultInfo r{.type = BattleType::PVB, .result = kLost, .gold = 80, .dragonGold = 7, .harm = 9000};
    // Three entries for a block of six slots. They fill slots 1 to 3 in this order, and the icons
    // and numbers of slots 4 to 6 must be hidden.
    r.heroHarm = {{test::kLeadType, 5000}, {test::kPartnerTypes[0], 3000}, {test::kPartnerTypes[1], 1000}};
    ShowResultPage(r);
    bed.advance(kWholeReveal);
    const std::string block = kBlock + "/img_zaochengshanghai";
    EXPECT_TRUE(bed.isShown(block));
    EXPECT_EQ(bed.text(block + "/lba_shanghai"), "9000");
    const char* harms[] = {"5000", "3000", "1000"};
    for (int slot = 1; slot <= 6; ++slot) {
        const std::string n = std::to_string(slot);
        EXPECT_EQ(bed.isShown(block + "/pnl_icon" + n), slot <= 3) << slot;
        EXPECT_EQ(bed.isShown(block + "/lba_shanghai" + n), slot <= 3) << slot;
        if (slot <= 3) {
            EXPECT_EQ(bed.text(block + "/lba_shanghai" + n), harms[slot - 1]);
            EXPECT_NE(bed.find(block + "/pnl_icon" + n + "/clsIconManager"), nullptr);
        }
    }
    // For this kind the strip shows the dragon gold, and the exp counter is hidden altogether
    // instead of staying at its preset.
    EXPECT_TRUE(bed.isShown(kStrip + "/lba_longyuan"));
    EXPECT_FALSE(bed.isShown(kStrip + "/lba_exp"));
    EXPECT_EQ(bed.text(kStrip + "/lba_longyuan"), "7");
}

// The record's id decides: with the lead's id the tap opens the level-up page and the battle scene
// stays, with id 2 or no record it leaves for the hub straight away.
TEST_F(ResultPages, TheTapAfterTheRevealOpensTheLevelUpPageForTheLeadOnly) {
    struct Case {
        const char* name;
        std::optional<LeadUpLevel> levelUp;
        bool levelUpPage;
    };
    const Case cases[] = {
        {"the lead went up", LeadUpLevel{test::kLeadId, 9, 10, 30, 40, 5, 6}, true},
        {"a partner's id", LeadUpLevel{2, 9, 10, 30, 40, 5, 6}, false},
        {"no level-up", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case ended on the hub, so the fixture is set up again to have a battle
        // scene on top for this one.
        SetUp();
        ResultInfo r = campaignWin();
        r.leadUpLevel = c.levelUp;
        ShowResultPage(r);
        bed.advance(kWholeReveal);
        bed.tap("kTagResultPage/pnl_root");
        EXPECT_EQ(bed.find("kTagLevelUpPage") != nullptr, c.levelUpPage);
        // Waits the full length of a leave in every case. When the level-up page is open the
        // battle must still be running after it, which shows that leaving waits for that page.
        bed.advance(kLeaveSeconds);
        EXPECT_EQ(hubRuns(), !c.levelUpPage);
        if (c.levelUpPage) {
            EXPECT_FALSE(bed.isShown("kTagResultPage"));
            bed.advance(2); // the burst has ended: the next tap closes it and leaves
            bed.tap("kTagLevelUpPage/pnl_root");
            bed.advance(kLeaveSeconds);
            EXPECT_TRUE(hubRuns());
        }
    }
}

TEST_F(ResultPages, LeavingIsTakenOnce) {
    ShowResultPage(campaignWin());
    bed.advance(kWholeReveal);
    bed.tap("kTagResultPage/pnl_root");
    // Well inside the cover's run, so the second tap meets a leave that has begun but has not yet
    // changed the scene.
    bed.advance(0.2);
    // The cover's blocker swallows taps; one that gets past it still starts no second cover.
    battle->noTouchLayer().setVisible(false);
    bed.tap("kTagResultPage/pnl_root");
    battle->noTouchLayer().setVisible(true);
    // Together with the 0.2 s above this is one leave counted from the first tap; a cover started
    // anew by the second tap would not be needed to reach the hub.
    bed.advance(kLeaveSeconds - 0.2);
    EXPECT_TRUE(hubRuns());
}

TEST_F(ResultPages, AFastForwardedPageThatGoesPutsTheTimeScaleBack) {
    g_speed = 1.5;
    ShowResultPage(campaignWin());
    bed.advance(kCountersStart + ClientBed::kFrameSeconds);
    bed.tap("kTagResultPage/pnl_root");
    // Confirms that the page really is fast-forwarding; without it the final check would say
    // nothing about the clean-up.
    ASSERT_EQ(timeScale(), clsResultPage::kFastForward);
    engine::director().popScene(); // the battle goes some other way, say back to login
    bed.advance(ClientBed::kFrameSeconds);
    ASSERT_TRUE(hubRuns());
    // The speed that returns is the player's g_speed, not the normal 1.
    EXPECT_EQ(timeScale(), 1.5);
}

TEST_F(ResultPages, TheFailButtonsLeaveForTheirPages) {
    struct Case {
        const char* button;
        FunctionPage page;
    };
    const Case cases[] = {
        {"btn_chouka", FunctionPage::Recruit},
        {"btn_xiulian", FunctionPage::HeroTrain},
        {"btn_jinjie", FunctionPage::HeroEvolve},
        {"btn_qianghua", FunctionPage::EquipmentIntensify},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Each button leaves the battle, so the next one needs a new battle scene to start from.
        SetUp();
        setLeadLevel(30); // every gate is open
        ShowResultPage({.type = BattleType::PVE, .result = kLost});
        bed.advance(kWholeReveal);
        ASSERT_TRUE(bed.tap(kBlock + "/pnl_zhandoushibai/" + c.button));
        bed.advance(kLeaveSeconds);
        EXPECT_TRUE(hubRuns());
        // Leaving queues the feature page for the hub to show. The test reads it from the queue by
        // its tag.
        const auto& queued = GetPageManager().willAppearancePages();
        ASSERT_EQ(queued.size(), 1U);
        EXPECT_EQ(queued.front()->tag(), featureTag(c.page));
        // Empties the queue, so that the size of 1 checked for the next button counts that
        // button's page alone.
        GetPageManager().reset();
    }
}

TEST_F(ResultPages, AClosedGateOnTheFailPanelKeepsThePage) {
    setLeadLevel(5); // evolving opens at 15
    ShowResultPage({.type = BattleType::PVE, .result = kLost});
    bed.advance(kWholeReveal);
    bed.tap(kBlock + "/pnl_zhandoushibai/btn_jinjie");
    ASSERT_EQ(bed.tips().size(), 1U);
    EXPECT_EQ(bed.tips().front().id, 3005);
    // A full leave's length passes before the scene is checked, so a leave started by mistake
    // would have reached the hub by now.
    bed.advance(kLeaveSeconds);
    EXPECT_EQ(bed.scene(), battle.get());
    EXPECT_TRUE(GetPageManager().willAppearancePages().empty());
}

} // namespace
