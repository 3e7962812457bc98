// The forge's treasure tab against the loopback server: every check of the strengthen and
// auto-select buttons, the feed's exp, cost and preview, the auto-selection, choosing the
// treasure and the feed through the picker, strengthening as request, push, answer, effect
// and redraw with the bar run across the levels gained, and one request at a time.

#include "client/pages/forge/TreasureIntensifyPage.h"

#include "ForgeFixture.h"
#include "client/object/effect/Effect.h"
#include "client/pages/PageManager.h"
#include "client/pages/bag/BagOperationPage.h"
#include "client/utils/game/AttributeText.h"
#include "common/logic/base/EquipAddition.h"
#include "common/logic/config/GameData.h"
#include "platform/ui/LoadingBar.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using test::ForgeTest;

// Artefacts of quality 9 (max level 26, proficiency 300), 5 (100), 7 (200) and 17 (precious),
// a mount of quality 5, and an orb of the third category (max level 1, proficiency 500).
constexpr int kArtefact9 = 1003, kArtefact5 = 1001, kArtefact7 = 1002, kArtefact17 = 1007, kMount5 = 2001,
              kOrb = 3000;
// The expected request lines and feed lists below spell these ids out as numbers, so changing one
// here means changing those strings too.
constexpr InstanceId kMain = 41, kFoodA = 42, kFoodB = 43, kWorn = 44, kPrecious = 45, kTopped = 46;

// Joins ids with commas in the order given, so one string comparison checks both the choice and
// its order: 42 and 43 give "42,43", an empty list gives "".
std::string ids(const std::vector<InstanceId>& list) {
    std::string line;
    for (const InstanceId id : list) {
        line += (line.empty() ? "" : ",") + std::to_string(id);
    }
    return line;
}

// Reads the treasure tab through its widgets and page object. The readers work on the page that
// start() opened last.
class TreasureIntensifyPageTest : public ForgeTest {
protected:
    // The main artefact at level 0 without a level in its record, two plain foods, one worn.
    static Setup plain(std::int64_t gold = 1000000) {
        // The last value of the main treasure leaves the level field out of its record. The two
        // foods are worth 100 and 200 exp, so feeding both gives 300 exp for 3000 silver. The
        // mount is worn by kA and so stays out of the automatic choice.
        return {.treasures = {{kMain, kArtefact9, 0, 0, 0, false},
                              {kFoodA, kArtefact5, 0},
                              {kFoodB, kArtefact7, 0},
                              {kWorn, kMount5, 0, 0, kA}},
                .gold = gold};
    }

    std::string label(const std::string& path) const { return bed.text(kTreasure + path).value_or("(none)"); }

    double bar() const { return treasure().expBar()->percent(); }

    // A slot counts as filled once its holder has a child. A holder that cannot be found counts as
    // empty, so a wrong path shows up as too low a number.
    int filledSlots() const {
        int filled = 0;
        for (int slot = 1; slot <= clsTreasureIntensifyPage::kFeedSlots; ++slot) {
            engine::Node* holder = bed.find(kTreasure + "pnl_icon" + std::to_string(slot));
            filled += holder != nullptr && !holder->children().empty() ? 1 : 0;
        }
        return filled;
    }

    // Looks at the card's direct children alone and counts those that are effects; other widgets
    // on the card do not matter. A missing card gives 0.
    int effectsOnCard() const {
        engine::Node* card = bed.find(kTreasure + "img_kapai");
        return card == nullptr
                   ? 0
                   : static_cast<int>(std::ranges::count_if(card->children(), [](const auto& child) {
                         return dynamic_cast<const clsEffect*>(child.get()) != nullptr;
                     }));
    }
};

// One row of the button table: the record to start from, the treasure to open on, the taps, and
// the tips and requests expected once all taps are done.
struct Check {
    const char* what;
    // A function, so each case builds its own record when its turn comes and can alter plain()
    // without touching the others.
    std::function<ForgeTest::Setup()> setup;
    // 0 opens the tab with no treasure chosen.
    InstanceId opened;
    // Taps in turn (paths below the tab's panel); "OK" and "Cancel" answer the last dialog.
    std::vector<std::string> taps;
    std::vector<TipId> tips;
    std::vector<std::string> sent;
};

// Each case starts a new server and page, so tips and requests do not carry over. They are
// compared after the last tap, and their order counts: the precious feed must raise its question
// once and send its request only if that is answered with OK.
TEST_F(TreasureIntensifyPageTest, EveryCheckOfTheButtonsInItsOrder) {
    const auto withPrecious = [] {
        Setup setup = plain();
        setup.treasures.push_back({kPrecious, kArtefact17, 0});
        return setup;
    };
    // The main treasure is worn as well, so no treasure in the record is free to be fed.
    const auto allWorn = [] {
        return Setup{.treasures = {{kMain, kArtefact9, 0, 0, kA}, {kWorn, kMount5, 0, 0, kA}}};
    };
    // The orb's highest level is 1, so at level 1 it is already full.
    const auto topped = [] {
        Setup setup = plain();
        setup.treasures.push_back({kTopped, kOrb, 1});
        return setup;
    };
    // The precious treasure comes last because the automatic choice goes by rising quality: 5 for
    // 42, 7 for 43, 17 for 45.
    const std::string request = "strengthenTreasureRequest 41 <- 42 43 45";
    const Check checks[] = {
        {"no treasure: strengthen and the feed slots refuse, auto-select does nothing",
         [] { return plain(); },
         0,
         {"btn_qianghua", "pnl_icon1", "btn_zidong"},
         {500001, 500001},
         {}},
        {"at the highest level: strengthen and auto-select refuse",
         topped,
         kTopped,
         {"btn_qianghua", "btn_zidong"},
         {500005, 500005},
         {}},
        {"no feed", [] { return plain(); }, kMain, {"btn_qianghua"}, {500002}, {}},
        {"the gold is short of the feed's cost by one",
         [] {
             // Index 2 in plain() is kFoodB, so this depends on the order of that list. What is
             // left costs 100 * 10 = 1000, one more than the 999 held.
             Setup setup = plain(999);
             setup.treasures.erase(setup.treasures.begin() + 2); // kFoodA alone: 100 exp, 1000 silver
             return setup;
         },
         kMain,
         {"btn_zidong", "btn_qianghua"},
         {100002},
         {}},
        {"auto-select with nothing unworn", allWorn, kMain, {"btn_zidong"}, {500000}, {}},
        {"a precious treasure in the feed, refused",
         withPrecious,
         kMain,
         {"btn_zidong", "btn_qianghua", "Cancel"},
         {500003},
         {}},
        {"a precious treasure in the feed, confirmed",
         withPrecious,
         kMain,
         {"btn_zidong", "btn_qianghua", "OK"},
         {500003},
         {request}},
        {"a plain feed goes at once",
         [] { return plain(); },
         kMain,
         {"btn_zidong", "btn_qianghua"},
         {},
         {"strengthenTreasureRequest 41 <- 42 43"}},
    };
    for (const Check& check : checks) {
        SCOPED_TRACE(check.what);
        start(check.setup(), kTreasureActionIntensify, check.opened);
        for (const std::string& step : check.taps) {
            // The dialog's answers do not go through tap(), as they are given to the last tip and
            // not to a widget of the tab.
            if (step == "OK") {
                EXPECT_TRUE(bed.confirmLastTip());
            } else if (step == "Cancel") {
                EXPECT_TRUE(bed.cancelLastTip());
            } else {
                tap(kTreasure + step);
            }
            bed.advance(0.5);
        }
        EXPECT_EQ(tipIds(), check.tips);
        EXPECT_EQ(sent(), check.sent);
    }
}

// The main treasure's record has no level: the label, the exp still needed and the rows are
// all those of level 0.
TEST_F(TreasureIntensifyPageTest, TheFeedShowsItsExpCostAndPreviewAtTheTreasuresLevel) {
    // From level 0 the main treasure needs 100 exp for level 1. With no feed chosen the preview
    // bar is hidden and both the exp offered and the cost read 0.
    start(plain(), kTreasureActionIntensify, kMain);
    EXPECT_EQ(label("img_shuxing/lab_lev"), "0");
    EXPECT_EQ(label("img_wenzi/lba_shuliandu"), "100");
    EXPECT_EQ(bar(), 0);
    const TreasureRow& row = *g_treasureDataConfig.find(kArtefact9);
    std::string levelZero;
    // The callback runs for each attribute shown, and the guard keeps the first text, the one the
    // first row must display. The expected text comes from the configuration at level 0, so a
    // change of the game data does not break the check.
    showAttributeNumber(getOneTreasureAddition(0, row, false), [&](const std::string& text, auto, double) {
        if (levelZero.empty()) {
            levelZero = text;
        }
    });
    EXPECT_EQ(label("img_shuxing/lba_before_shuxing1"), levelZero);
    EXPECT_FALSE(bed.isShown(kTreasure + "img_expditu/ldb_back_exp"));
    EXPECT_EQ(label("img_expditu/lba_exp"), ">0");
    EXPECT_EQ(label("img_wenzi1/lba_yinliangxiaohao"), "0");
    // Attribute 1 unlocks at level 8, attribute 2 at 15: both notes show.
    EXPECT_EQ(label("img_shuxing/lbt_jihuo1"), "（8级激活）");
    EXPECT_EQ(label("img_shuxing/lbt_jihuo2"), "（15级激活）");

    // The feed's 100 + 200 exp costs ten silver a point, so the labels read 300 and 3000. Level 1
    // is only 100 exp away, so the preview is held at 100 percent and does not show 300.
    tap(kTreasure + "btn_zidong");
    EXPECT_EQ(ids(treasure().selectTreasure()), "42,43");
    EXPECT_EQ(filledSlots(), 2);
    EXPECT_EQ(label("img_expditu/lba_exp"), ">300");
    EXPECT_EQ(label("img_wenzi1/lba_yinliangxiaohao"), "3000");
    // Worth more than the rest of the level: the preview stops at the end of it.
    EXPECT_TRUE(bed.isShown(kTreasure + "img_expditu/ldb_back_exp"));
    auto* preview = dynamic_cast<ui::LoadingBar*>(bed.find(kTreasure + "img_expditu/ldb_back_exp"));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->percent(), 100);

    // An orb of the third category at its only level: no next values, a full bar, nothing needed.
    Setup setup = plain();
    setup.treasures.push_back({kTopped, kOrb, 1});
    // This replaces the player, server and page, so the feed chosen above is gone.
    start(setup, kTreasureActionIntensify, kTopped);
    EXPECT_EQ(label("img_wenzi/lba_shuliandu"), "0");
    EXPECT_EQ(bar(), 100);
    EXPECT_FALSE(bed.isShown(kTreasure + "img_shuxing/lbt_jihuo1"));
    EXPECT_FALSE(bed.isShown(kTreasure + "img_shuxing/lba_shuxing4"));
    EXPECT_FALSE(bed.isShown(kTreasure + "img_shuxing/img_jiantou1"));
}

TEST_F(TreasureIntensifyPageTest, AutoSelectTakesTheFiveOfLowestQualityButNeverTheTreasureOrAWornOne) {
    // The main treasure and the worn mount are both of quality 5. If either were allowed into the
    // feed it would rank among the first five and change the result.
    Setup setup{.treasures = {{kMain, kArtefact5, 0}, {kWorn, kMount5, 0, 0, kA}}};
    // Qualities 17, 9, 5, 7, 5, 13, 7 under ids 51 to 57.
    const int types[] = {kArtefact17, kArtefact9, kMount5, kArtefact7, kArtefact5, 1005, 2002};
    for (int i = 0; i < 7; ++i) {
        setup.treasures.push_back({51 + i, types[i], 0});
    }
    start(setup, kTreasureActionIntensify, kMain);
    tap(kTreasure + "btn_zidong");
    // By quality: 53 and 55 have 5, 54 and 57 have 7, 52 has 9. Equal qualities come in order of
    // id. That fills the five slots, so 56 with 13 and 51 with 17 are left out.
    EXPECT_EQ(ids(treasure().selectTreasure()), "53,55,54,57,52");
    EXPECT_EQ(filledSlots(), 5);
}

TEST_F(TreasureIntensifyPageTest, ThePickersChooseTheTreasureAndTheFeed) {
    start(plain(), kTreasureActionIntensify, kMain);
    // Tapping an empty slot opens the picker for the feed, and any number may be ticked there: two
    // are chosen from slot 3 and both arrive.
    tap(kTreasure + "pnl_icon3");
    auto* picker = dynamic_cast<clsBagOperationPage*>(bed.find("kTagBagOperationPage"));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->bagOperationType(), kBagOperationTypeTreasureRefine);
    // Ticked in the reverse of their id order. The checks after btn_sure look at the number chosen
    // and the total exp, not at the order.
    ASSERT_NO_FATAL_FAILURE(tapPickerRow(kFoodB, "chb_xuanze"));
    ASSERT_NO_FATAL_FAILURE(tapPickerRow(kFoodA, "chb_xuanze"));
    ASSERT_NO_FATAL_FAILURE(tapPicker("btn_sure"));
    EXPECT_EQ(treasure().selectTreasure().size(), 2u);
    EXPECT_EQ(label("img_expditu/lba_exp"), ">300");

    // The treasure chosen from the feed leaves it; the rest of the feed stays.
    tap(kTreasure + "img_kapai");
    // 43 is in the feed when it is picked as the treasure to strengthen. It has to leave the feed,
    // or it would be fed to itself; 42 stays and its 100 exp is what the label then shows.
    ASSERT_NO_FATAL_FAILURE(tapPickerRow(kFoodB, "btn_lianqi"));
    ASSERT_NE(treasure().treasureInfo(), nullptr);
    EXPECT_EQ(treasure().treasureInfo()->id, kFoodB);
    EXPECT_EQ(ids(treasure().selectTreasure()), "42");
    EXPECT_EQ(filledSlots(), 1);
    EXPECT_EQ(label("img_expditu/lba_exp"), ">100");
}

// One strengthening: the main treasure's level and total exp before, what it is fed, and the
// level, bar position and bar restarts expected after.
struct Gain {
    const char* what;
    int startLevel;
    std::int64_t startExp;
    std::vector<ForgeTest::Treasure> food;
    std::string sent;
    int levelAfter;
    double percentAfter;
    int wraps; // how often the bar runs off its end and starts again
};

// The exp counts from level 0, with 100 needed for level 1 and 150 more for level 2. Starting at
// 100 and adding 100 leaves 100 of 150, or 66.67 percent. Feeding 300 from nothing uses up 250 for
// two levels and leaves 50, which is 25 percent of the 200 for the next.
TEST_F(TreasureIntensifyPageTest, StrengtheningRunsTheBarAcrossEveryLevelGained) {
    const Gain gains[] = {
        {"no level: 100 exp into level 1",
         1,
         100,
         {{kFoodA, kArtefact5, 0}},
         "strengthenTreasureRequest 41 <- 42",
         1,
         100.0 * 100 / 150,
         0},
        {"one level: 200 exp from level 0",
         0,
         0,
         {{kFoodB, kArtefact7, 0}},
         "strengthenTreasureRequest 41 <- 43",
         1,
         100.0 * 100 / 150,
         1},
        {"two levels: 300 exp from level 0",
         0,
         0,
         {{kFoodA, kArtefact5, 0}, {kFoodB, kArtefact7, 0}},
         "strengthenTreasureRequest 41 <- 42 43",
         2,
         25,
         1},
    };
    for (const Gain& gain : gains) {
        SCOPED_TRACE(gain.what);
        Setup setup{.treasures = {{kMain, kArtefact9, gain.startLevel, gain.startExp}}};
        // The food is added unworn and is all there is besides the main treasure, so the automatic
        // choice takes exactly this list.
        setup.treasures.insert(setup.treasures.end(), gain.food.begin(), gain.food.end());
        start(setup, kTreasureActionIntensify, kMain);
        const std::int64_t goldBefore = g_User.gold.value_or(0);
        tap(kTreasure + "btn_zidong");
        tap(kTreasure + "btn_qianghua");
        EXPECT_EQ(sent(), std::vector<std::string>{gain.sent});
        deliverAnswer(clsTreasureIntensifyPage::kAnswer);
        // The push came first: the record is the server's, the food is gone.
        EXPECT_EQ(g_User.treasureds.at(kMain).level, gain.levelAfter);
        for (const ForgeTest::Treasure& food : gain.food) {
            EXPECT_FALSE(g_User.treasureds.contains(food.id));
        }
        // The expected price is worked out from the configuration: ten gold for each point of the
        // food's proficiency, so 100 + 200 takes 3000.
        double exp = 0;
        for (const ForgeTest::Treasure& food : gain.food) {
            const TreasureRow* row = g_treasureDataConfig.find(food.type);
            ASSERT_NE(row, nullptr);
            exp += row->proficiency;
        }
        EXPECT_EQ(g_User.gold, goldBefore - static_cast<std::int64_t>(exp * 10));
        EXPECT_EQ(effectsOnCard(), 1);
        EXPECT_TRUE(treasure().selectTreasure().empty());
        EXPECT_EQ(filledSlots(), 0);
        EXPECT_EQ(label("img_shuxing/lab_lev"), std::to_string(gain.levelAfter));
        // The bar runs with its own actions: it ends in place whatever the effect does.
        int wraps = 0;
        // The bar is sampled every 0.02 seconds for one second. Growth moves it up, so a fall of
        // more than 50 points between two samples is counted as a restart. Gaining two levels is
        // expected to show one restart, the same as gaining one.
        double last = bar();
        for (double t = 0; t < 1; t += 0.02) {
            bed.advance(0.02);
            wraps += bar() < last - 50 ? 1 : 0;
            last = bar();
        }
        EXPECT_EQ(wraps, gain.wraps);
        EXPECT_NEAR(bar(), gain.percentAfter, 0.01);
        // The page's stored percentage has to agree with the bar once the run is over, not just
        // the picture on screen.
        EXPECT_NEAR(*treasure().percentageValue(), gain.percentAfter, 0.01);
    }
}

TEST_F(TreasureIntensifyPageTest, NoSecondRequestOrDialogWhileTheAnswerIsAwaited) {
    Setup setup = plain();
    // With a precious treasure in the feed, a strengthen tap that got through would raise the
    // question again. That makes the count of tips show a second attempt even if no request
    // followed.
    setup.treasures.push_back({kPrecious, kArtefact17, 0});
    start(setup, kTreasureActionIntensify, kMain);
    // The server gives no answer from here on, so the first request stays pending for the rest of
    // the test.
    server->silent(true);
    tap(kTreasure + "btn_zidong");
    tap(kTreasure + "btn_qianghua");
    EXPECT_TRUE(bed.confirmLastTip());
    bed.advance(0.5);
    for (int i = 0; i < 2; ++i) {
        // The bed is tapped directly because the fixture's tap() fails the test when a touch does
        // not land, and here the touch may well be held back. The result is dropped for the same
        // reason.
        static_cast<void>(bed.tap(kTreasure + "btn_qianghua"));
        bed.advance(0.5);
    }
    EXPECT_EQ(tipIds(), std::vector<TipId>{500003}) << "the tab asked again while its request was out";
    EXPECT_EQ(sent(), std::vector<std::string>{"strengthenTreasureRequest 41 <- 42 43 45"});
}

// The equipment card builds the forge through the page manager and hands it its record.
TEST_F(TreasureIntensifyPageTest, TheForgeBuiltForACardOpensOnTheCardsRecord) {
    // One treasure and one piece, so the same steps can be run for both kinds of record. The
    // start() below opens the ordinary forge, which the loop then replaces.
    Setup setup = plain();
    setup.pieces.push_back({31, 1001, 4, kA});
    start(setup);
    // The variant holds the record itself, and which kind it holds decides the tab that must open.
    for (const GearRecord& record :
         {GearRecord{g_User.treasureds.at(kFoodB)}, GearRecord{g_User.equipments.at(31)}}) {
        const bool isTreasure = std::holds_alternative<OwnedTreasure>(record);
        SCOPED_TRACE(isTreasure ? "a treasure" : "a piece");
        // The old forge goes first, so the widget paths find the new one. Storing the new page in
        // screen_ lets the fixture's readers work on it and has TearDown destroy it.
        screen_->destroy();
        PagePtr page = GetPageManager().createFunctionPage(FunctionPage::EquipmentIntensify);
        screen_ = std::dynamic_pointer_cast<clsEquipActionPage>(page);
        ASSERT_NE(screen_, nullptr);
        // The record has to be set before show(), which opens the tab that belongs to it.
        screen_->setGearTarget(record);
        screen_->show();
        bed.advance(1);
        if (isTreasure) {
            EXPECT_EQ(screen().kCurrentActionType(), kTreasureActionIntensify);
            ASSERT_NE(treasure().treasureInfo(), nullptr);
            EXPECT_EQ(treasure().treasureInfo()->id, kFoodB);
        } else {
            EXPECT_EQ(screen().kCurrentActionType(), kEquipActionIntensify);
            EXPECT_EQ(bed.text(kEquip + "img_shuxing/lba_before_lev"), "4");
        }
    }
}

} // namespace
