// The partner card: its three modes (buttons, attributes, level), the stars, name and stage,
// the introduction sections and the buttons' actions.

#include "client/pages/heroInfo/HeroInfoPage.h"

#include "CardRows.h"
#include "UserFixture.h"
#include "client/pages/PageManager.h"
#include "client/pages/heroAction/HeroActionPage.h"
#include "client/user/PartnerAttributes.h"
#include "client/utils/icon/IconCards.h"
#include "client/utils/richtext/clsRichText.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Constants.h"
#include "platform/engine/Director.h"
#include "platform/engine/Touch.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace test::card;

const std::string kCard = "kTagHeroInfo/pnl_root/pnl_huoban/";
const std::string kButtons = kCard + "img_anniuditu/";
const std::string kList = kCard + "img_shuxing/slv_shuxing/";
const std::string kIntro = kCard + "img_jieshaobg/slv_jieshao/";

// The default id of 21 is also the one pushed into the player's record in the cultivation test, so
// a card opened from this value refers to that partner.
OwnedHero owned(int type, int level = 30, InstanceId id = 21) {
    return OwnedHero{.id = id, .type = type, .level = level};
}

class HeroInfoTest : public test::UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        installCardRows();
        // A lead's own card takes its title from here.
        g_User.name = "玩家";
    }

    void TearDown() override {
        // Clears whatever cards a test left open, including after a failed assertion. The lookup
        // is repeated after each removal, as the removed node must not be used again.
        for (engine::Node* card = bed.find("kTagHeroInfo"); card != nullptr;
             card = bed.find("kTagHeroInfo")) {
            bed.scene()->removeChild(*card);
        }
        UserTest::TearDown();
    }

    void open(HeroInfoArgs args) {
        clsHeroInfoPage::open(std::move(args));
        // Lets the opening run its course before anything is read or tapped.
        bed.advance(1);
    }

    // The markup of every text block of a section, top first (names before their texts).
    std::vector<std::string> sectionTexts(const std::string& section) const {
        std::vector<const clsRichText*> blocks;
        for (const engine::NodePtr& child : bed.find(kIntro + section + "/pnl_content")->children()) {
            // Every child of the content panel has to be a rich text block; any other node would
            // become a null pointer that the sort below dereferences.
            blocks.push_back(dynamic_cast<const clsRichText*>(child.get()));
        }
        // Reads the blocks as a person would, whatever order they were added in. The y axis points
        // up, so a greater y comes first; on the same line the smaller x does.
        std::stable_sort(blocks.begin(), blocks.end(), [](const clsRichText* a, const clsRichText* b) {
            return a->position().y != b->position().y ? a->position().y > b->position().y
                                                      : a->position().x < b->position().x;
        });
        std::vector<std::string> texts;
        for (const clsRichText* block : blocks) {
            texts.push_back(block->content().asText());
        }
        return texts;
    }
};

TEST_F(HeroInfoTest, TheModeDecidesTheButtonsTheAttributesAndTheLevel) {
    FightingValue given;
    // Only hp is set. Its value differs from both the base and the computed one, so the card can
    // have it only from the given attributes, and the speed left unset shows as 1000.
    given.set(FvField::hp, 4321);
    const double ownHp =
        heroAttributeAddition(*g_heroConfig.find(kLine + 2), owned(kLine + 2)).get(FvField::hp);
    // Without a difference, the own and preview cases would pass even if the card mixed up the two
    // sources.
    ASSERT_NE(ownHp, kBaseHp) << "the own attributes must differ from the base ones";
    struct Case {
        const char* what;
        HeroInfoArgs args;
        HeroInfoMode mode;
        bool train, evolve, ok;
        double hp;
        std::string level;
        std::string speed;
    };
    // Which arguments are present selects the mode: a record alone is the player's own partner, a
    // record with a type is a view, and a type alone is a preview. A type of 0 still counts as
    // given, so the bag list's card is a view, but one whose attributes are computed from the
    // record. The base speed of 2000 shows as 1000 - 2000 / 10 = 800.
    const Case cases[] = {
        {"own partner",
         {.record = owned(kLine + 2)},
         HeroInfoMode::Own,
         true,
         true,
         false,
         ownHp,
         "30",
         "800"},
        {"another player's partner",
         {.record = owned(kLine + 2), .type = kLine + 2, .attributes = given},
         HeroInfoMode::ViewOnly,
         false,
         false,
         true,
         4321,
         "30",
         "1000"},
        {"the bag list's card",
         {.record = owned(kLine + 2), .type = 0},
         HeroInfoMode::ViewOnly,
         false,
         false,
         true,
         ownHp,
         "30",
         "800"},
        {"preview", {.type = kLine + 2}, HeroInfoMode::Preview, false, false, true, kBaseHp, "1", "800"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.args);
        auto* card = dynamic_cast<clsHeroInfoPage*>(bed.find("kTagHeroInfo"));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->mode(), c.mode);
        EXPECT_EQ(bed.isShown(kButtons + "btn_xiulian"), c.train);
        EXPECT_EQ(bed.isShown(kButtons + "btn_jinjie"), c.evolve);
        EXPECT_EQ(bed.isShown(kButtons + "btn_queding"), c.ok);
        // The expected hp is cut to a whole number, not rounded.
        EXPECT_EQ(bed.text(kList + "lba_hp"), std::to_string(static_cast<int>(c.hp)));
        EXPECT_EQ(bed.text(kList + "lba_lev"), c.level);
        EXPECT_EQ(bed.text(kList + "lba_speed"), c.speed) << "1000 - speed / 10";
        EXPECT_TRUE(bed.isShown(kIntro + "pnl_jineng"));
        // Removed by hand so that the next pass finds its own card under the same name.
        bed.scene()->removeChild(*card);
    }
}

TEST_F(HeroInfoTest, StarsFollowTheQualityAndTheTopGradeHasItsMark) {
    struct Case {
        int quality;
        std::vector<int> stars;
    };
    // The first five pictures are plain steps: quality 1 lights three, quality 2 four. The sixth
    // place has two pictures, number 6 for quality 4 and number 7 for quality 5, and they must not
    // show together.
    const Case cases[] = {
        {1, {1, 2, 3}}, {2, {1, 2, 3, 4}}, {4, {1, 2, 3, 4, 5, 6}}, {5, {1, 2, 3, 4, 5, 7}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quality);
        // Quality 4 opens partner 40400, a preview without any record.
        open({.type = kQualityBase + 100 * c.quality});
        std::vector<int> shown;
        for (int i = 1; i <= 7; ++i) {
            if (bed.isShown(kCard + "img_kapai/img_star" + std::to_string(i))) {
                shown.push_back(i);
            }
        }
        EXPECT_EQ(shown, c.stars);
        EXPECT_EQ(bed.isShown(kCard + "img_kapai/img_shen"), c.quality == VAR_QUALITY_ZHUAN);
        bed.scene()->removeChild(*bed.find("kTagHeroInfo"));
    }
}

TEST_F(HeroInfoTest, TheStageLabelAndTheTalentsUnlockWithTheStage) {
    open({.type = kLine});
    // Stage 0 is shown as a single space, not as "+0" or an empty text.
    EXPECT_EQ(bed.text(kCard + "img_shuxing/lbf_jieji"), " ");
    // Talent i unlocks at stage i + 1. Below that its name and text are grey and the text is led
    // by a hint naming the stage it waits for.
    EXPECT_EQ(sectionTexts("pnl_tianfu"),
              (std::vector<std::string>{"#80808080天赋1", "#EEB42200（晋阶+2激活）#80808080描述1",
                                        "#80808080天赋2", "#EEB42200（晋阶+3激活）#80808080描述2",
                                        "#80808080天赋3", "#EEB42200（晋阶+4激活）#80808080描述3"}));
    bed.scene()->removeChild(*bed.find("kTagHeroInfo"));

    open({.type = kLine + 2});
    EXPECT_EQ(bed.text(kCard + "img_shuxing/lbf_jieji"), "+2");
    const std::vector<std::string> talents = sectionTexts("pnl_tianfu");
    // Three talents give six blocks in pairs, name before text. Index 1 is thus the text of the
    // first talent, unlocked at +2, and index 3 that of the second, which still waits for +3.
    ASSERT_EQ(talents.size(), 6U);
    EXPECT_EQ(talents[0], "#FFDF55D9天赋1");
    EXPECT_EQ(talents[1], "#FF4E3612描述1");
    EXPECT_EQ(talents[3], "#EEB42200（晋阶+3激活）#80808080描述2");
    EXPECT_EQ(sectionTexts("pnl_jineng"),
              (std::vector<std::string>{"#FF064BAF【剑诀】", "#FF4E3612斩出一剑"}))
        << "the skill of the line's first form";
    // The text is led by two full-width spaces, the usual paragraph indent in Chinese.
    EXPECT_EQ(sectionTexts("pnl_miaoshu"), std::vector<std::string>{"#FF4E3612\u3000\u3000仙途"});
    EXPECT_EQ(sectionTexts("pnl_laiyuan"), std::vector<std::string>{"#FF4E3612\u3000\u3000招募"});
}

TEST_F(HeroInfoTest, SectionsStackFromTheTopAndTheListHoldsThemAll) {
    open({.type = kLine + 2});
    double sum = 0;
    // Starts far above any real position, so the first section passes the comparison and only the
    // later ones are measured against each other.
    double lastTop = bed.find(kIntro)->contentSize().height * 100;
    for (const char* section : {"pnl_jineng", "pnl_tianfu", "pnl_xianyuan", "pnl_miaoshu", "pnl_laiyuan"}) {
        const engine::Node* panel = bed.find(kIntro + section);
        const engine::Node* content = bed.find(kIntro + std::string(section) + "/pnl_content");
        // The 50 units beyond the content are the same for all five sections, so a section grows
        // exactly with its text.
        EXPECT_DOUBLE_EQ(panel->contentSize().height, content->contentSize().height + 50) << section;
        EXPECT_LT(panel->position().y, lastTop) << section << " stands below the one before";
        lastTop = panel->position().y;
        sum += panel->contentSize().height;
    }
    auto* list = dynamic_cast<ui::ScrollView*>(bed.find(kIntro));
    ASSERT_NE(list, nullptr);
    // The inner height never falls below the visible one; with short texts the list keeps its full
    // view instead of shrinking to the sum.
    EXPECT_DOUBLE_EQ(list->innerContainerSize().height, std::max(sum, list->contentSize().height));
}

TEST_F(HeroInfoTest, AFateShowsCompleteOnlyOnACardWithARecordWhoseCollectionHoldsIt) {
    // The player holds both partners of the fate, so each grey case must come from the card's
    // arguments. The preview has no record, and the third card brings its own collection, which
    // replaces the player's and lacks kFatePartner.
    g_User.herocollection = HeroCollection{kLine, kFatePartner};
    const std::string complete = "#FF4E1348【同门】";
    const std::string grey = "#80808080【同门】";
    struct Case {
        const char* what;
        HeroInfoArgs args;
        std::string name;
    };
    const Case cases[] = {
        {"own card", {.record = owned(kLine)}, complete},
        {"preview", {.type = kLine}, grey},
        {"another player's collection without the partner",
         {.record = owned(kLine), .type = kLine, .collection = HeroCollection{kLine}},
         grey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.args);
        const std::vector<std::string> fates = sectionTexts("pnl_xianyuan");
        // The row has one fate, shown as a name and a text.
        ASSERT_EQ(fates.size(), 2U);
        EXPECT_EQ(fates[0], c.name);
        bed.scene()->removeChild(*bed.find("kTagHeroInfo"));
    }
}

TEST_F(HeroInfoTest, ALeadShowsThePlayersOrTheGivenNameAndPutsEvolveWhereOkWouldBe) {
    // The player's own lead has no training button, and evolve moves to the place of the hidden OK
    // button.
    open({.record = owned(kLead)});
    EXPECT_EQ(bed.text(kCard + "img_shuxing/lbf_name"), "玩家");
    EXPECT_FALSE(bed.isShown(kButtons + "btn_xiulian"));
    EXPECT_TRUE(bed.isShown(kButtons + "btn_jinjie"));
    EXPECT_EQ(bed.find(kButtons + "btn_jinjie")->position(), bed.find(kButtons + "btn_queding")->position());
    bed.scene()->removeChild(*bed.find("kTagHeroInfo"));

    open({.record = owned(kLead), .type = kLead, .leadName = "对手"});
    EXPECT_EQ(bed.text(kCard + "img_shuxing/lbf_name"), "对手");
    bed.scene()->removeChild(*bed.find("kTagHeroInfo"));

    // The given lead name applies only when the card shows a lead, so it must be ignored for this
    // partner.
    open({.record = owned(kLine), .type = kLine, .leadName = "对手"});
    EXPECT_EQ(bed.text(kCard + "img_shuxing/lbf_name"), "伙伴10100") << "a partner keeps its own name";
}

// A partner without an active skill still shows its card: only the skill section is left out.
TEST_F(HeroInfoTest, APartnerWithoutAnActiveSkillShowsAllButTheSkillSection) {
    open({.record = owned(kNoSkill)});
    // Partner 30100 draws hero301, as its picture number is the id divided by 100.
    EXPECT_EQ(bed.texture(kCard + "img_kapai/img_card"), "res/Cards/hero301.png");
    EXPECT_EQ(bed.text(kCard + "img_shuxing/lbf_name"), "伙伴30100");
    EXPECT_EQ(bed.text(kList + "lba_lev"), "30");
    EXPECT_NE(bed.text(kList + "lba_hp"), "0");
    // Quality 2 lights four stars, so the fourth proves that the stars were drawn despite the
    // missing skill.
    EXPECT_TRUE(bed.isShown(kCard + "img_kapai/img_star4"));
    EXPECT_FALSE(bed.isShown(kIntro + "pnl_jineng"));
    EXPECT_TRUE(bed.isShown(kIntro + "pnl_tianfu"));
    EXPECT_EQ(sectionTexts("pnl_miaoshu"), std::vector<std::string>{"#FF4E3612\u3000\u3000仙途"});
}

TEST_F(HeroInfoTest, OkATouchOnThePanelAndOneOnTheBackgroundCloseTheCard) {
    open({.type = kLine});
    ASSERT_TRUE(bed.tap(kButtons + "btn_queding"));
    bed.advance(0.5);
    EXPECT_EQ(bed.find("kTagHeroInfo"), nullptr);
    // Above the card's parts on the panel, and the dark root outside the panel.
    for (const engine::Vec2 point : {engine::Vec2{320, 1028}, engine::Vec2{5, 5}}) {
        open({.type = kLine});
        engine::TouchDispatcher& touch = engine::director().touch();
        touch.touchBegan(point);
        // Closing takes a complete touch, so the beginning is followed by an end at the same
        // point.
        touch.touchEnded(point);
        bed.advance(0.5);
        EXPECT_EQ(bed.find("kTagHeroInfo"), nullptr) << point.x << "," << point.y;
    }
}

TEST_F(HeroInfoTest, TrainAndEvolveOpenTheCultivationScreenOnTheirTabAndCloseTheCard) {
    // Fills the player's record with a lead at level 80 and the partner with id 21. The
    // cultivation screen needs that partner, and without this push the evolve button is held at
    // its gate, as the next test shows.
    pushHeroes([](HeroBagMsg& bag) {
        test::addHero(bag, 11, kLead, 1, 80);
        test::addHero(bag, 21, kLine, 2, 30);
    });
    for (const auto& [button, tab] :
         {std::pair{"btn_xiulian", kHeroActionTrain}, std::pair{"btn_jinjie", kHeroActionEvolve}}) {
        SCOPED_TRACE(button);
        open({.record = owned(kLine)});
        ASSERT_TRUE(bed.tap(kButtons + button));
        bed.advance(0.5);
        auto* screen = dynamic_cast<clsHeroActionPage*>(bed.find("kTagHeroActionPage"));
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->kCurrentActionType(), tab);
        ASSERT_NE(screen->getData(), nullptr);
        // The screen has to receive the partner of the card, not the lead, although the lead is in
        // the record too.
        EXPECT_EQ(screen->getData()->id, 21);
        EXPECT_EQ(bed.find("kTagHeroInfo"), nullptr);
        // The screen is destroyed before the second button is tried; otherwise the next lookup
        // could find this one, still on the training tab.
        screen->destroy();
    }
}

TEST_F(HeroInfoTest, EvolveWaitsForItsFeatureGate) {
    // No partners are pushed here, so the gate is closed. The button is visible all the same, and
    // pressing it gives one tip while the card stays open and no screen appears.
    open({.record = owned(kLine)});
    bed.clearTips();
    ASSERT_TRUE(bed.tap(kButtons + "btn_jinjie"));
    bed.advance(0.5);
    EXPECT_EQ(bed.tips().size(), 1U) << "the gate's own tip";
    EXPECT_NE(bed.find("kTagHeroInfo"), nullptr);
    EXPECT_EQ(bed.find("kTagHeroActionPage"), nullptr);
}

TEST_F(HeroInfoTest, IconsOpenAViewOfTheirPartnerOrAPreviewOfTheType) {
    // Level 12 differs from the usual 30 and from the preview's 1, so the label proves that the
    // record was passed on.
    const OwnedHero record = owned(kLine + 2, 12);
    // The second argument is the z order of the card, here 15 and below 20, so a card can be
    // placed above the screen whose icon was touched.
    iconCardOpeners().heroInfo({.record = record, .type = kLine + 2}, 15);
    bed.advance(1);
    auto* card = dynamic_cast<clsHeroInfoPage*>(bed.find("kTagHeroInfo"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->mode(), HeroInfoMode::ViewOnly);
    EXPECT_EQ(bed.z("kTagHeroInfo"), 15);
    EXPECT_EQ(bed.text(kList + "lba_lev"), "12");
    bed.scene()->removeChild(*card);

    // A type alone gives a preview even through the icons. This last card is left open for
    // TearDown() to remove.
    iconCardOpeners().heroInfo({.type = kLine + 2}, 20);
    bed.advance(1);
    card = dynamic_cast<clsHeroInfoPage*>(bed.find("kTagHeroInfo"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->mode(), HeroInfoMode::Preview);
    EXPECT_EQ(bed.z("kTagHeroInfo"), 20);
}

} // namespace
