/*
 * Plays recruit answers on the result page and checks what it shows at each stage: nothing before
 * and during the first movement, the name and the falling stars after it, and the full set of
 * controls once presented. canDestroy serves as the marker of these stages, empty before a
 * message, false while playing and true when presented. Several tests send a second answer to the
 * same page to prove that nothing of the first result survives. Timings follow from the star
 * count, 0.2 s for each star and 0.1 s more, so a change of the drop's pace must be carried into
 * the waits here.
 */
#include "RecruitPagesFixture.h"
#include "client/pages/hero/HeroPage.h"
#include "client/user/ClientUser.h"
#include "common/logic/config/GameData.h"
#include "common/logic/define/Tags.h"
#include "platform/engine/Sprite.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

class RecruitResult : public test::RecruitPagesTest {
protected:
    // Even indexes get quality 1 and odd ones quality 3, so card 1 is green and card 2 purple,
    // counting the cards from 1.
    std::vector<int> tenTypes() const {
        std::vector<int> types;
        for (int i = 0; i < clsRecruitShowPage::kTenCards; ++i) {
            types.push_back(typeOfQuality(i % 2 == 0 ? 1 : 3));
        }
        return types;
    }

    // Must give the names in the order shownControls reports them, button before label for each
    // card, because the matchers compare in order.
    static std::vector<std::string> tenCards(int count) {
        std::vector<std::string> names;
        for (int i = 1; i <= count; ++i) {
            names.push_back("btn_huoban_" + std::to_string(i));
            names.push_back("lbf_name_" + std::to_string(i));
        }
        return names;
    }

    // The stars shown, as x offsets from the anchor.
    std::vector<double> starOffsets(const clsRecruitShowPage& page) const {
        // Hidden stars are left out, so the size of the result is also the number of stars on
        // screen.
        std::vector<double> offsets;
        for (int i = 1; i <= clsRecruitShowPage::kStars; ++i) {
            const std::string path = kResult + "img_star0" + std::to_string(i);
            if (bed.isShown(path)) {
                const engine::Node* star = bed.find(path);
                EXPECT_EQ(star->position().y, page.starAnchor().y) << path;
                offsets.push_back(star->position().x - page.starAnchor().x);
            }
        }
        return offsets;
    }
};

// Takes each kind of answer through all its stages on a new page. The expected lists follow the
// order of shownControls, not the layout on screen.
TEST_F(RecruitResult, StatesFollowTheArmatureAndTheStarDropForEachKind) {
    const int single = typeOfQuality(2);
    struct Case {
        const char* name;
        std::optional<int> type;
        std::vector<int> heroTypes;
        std::optional<int> gemRecruitCount;
        std::vector<std::string> presented;
    };
    std::vector<std::string> ten = {"btn_ten", "btn_close", "img_wenzi_2800"};
    const std::vector<std::string> cards = tenCards(10);
    // The cards go last because shownControls reads the fixed controls before the card panel.
    ten.insert(ten.end(), cards.begin(), cards.end());
    const std::vector<Case> cases = {
        {"item",
         ITEM,
         {single},
         std::nullopt,
         {"btn_one", "btn_check", "btn_close", "lbf_name", "img_zhaomuling", "lba_zhaomuling"}},
        {"no type",
         std::nullopt,
         {single},
         std::nullopt,
         {"btn_one", "btn_check", "btn_close", "lbf_name", "img_zhaomuling", "lba_zhaomuling"}},
        {"gem, sure next",
         GEM_ONE,
         {single},
         9,
         {"btn_one", "btn_check", "btn_close", "lbf_name", "img_wenzi_300", "img_tishi2"}},
        {"gem, nine to go",
         GEM_ONE,
         {single},
         0,
         {"btn_one", "btn_check", "btn_close", "lbf_name", "img_wenzi_300", "img_tishi1"}},
        {"gem, no count",
         GEM_ONE,
         {single},
         std::nullopt,
         {"btn_one", "btn_check", "btn_close", "lbf_name", "img_wenzi_300"}},
        {"hero show", HERO_SHOW, {single}, std::nullopt, {"btn_check", "btn_close", "lbf_name"}},
        {"ten", GEM_TEN, tenTypes(), std::nullopt, ten},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from a fresh user, so "gem, no count" does not inherit the count of 0
        // pushed by the case before it.
        resetUser();
        if (c.gemRecruitCount) {
            pushPlayer([&](PlayerInfoMsg& player) { player.set_gemrecruitcount(*c.gemRecruitCount); });
        }
        clsRecruitShowPage& page = openResult();
        EXPECT_EQ(page.canDestroy(), std::nullopt);
        EXPECT_THAT(shownControls(), IsEmpty());

        page.onRecievedMsg(recruitAnswer(c.type, c.heroTypes));
        EXPECT_EQ(page.canDestroy(), std::optional<bool>(false));
        EXPECT_THAT(shownControls(), IsEmpty());
        // An answer without a type is treated as ITEM, which is why the first two cases expect the
        // same controls.
        EXPECT_EQ(page.recruitType(), c.type.value_or(ITEM));

        playFirstMovement(page);
        // An empty optional compares unequal to GEM_TEN, so the case without a type takes the star
        // branch.
        if (c.type == GEM_TEN) {
            // No star drop: presented as the first movement completes.
            EXPECT_EQ(page.canDestroy(), std::optional<bool>(true));
        } else {
            EXPECT_EQ(page.canDestroy(), std::optional<bool>(false));
            EXPECT_THAT(shownControls(), ElementsAre("lbf_name"));
        }
        // The single partner has quality 2 and so four stars, done after 4 * 0.2 + 0.1 = 0.9 s.
        bed.advance(1.5);
        EXPECT_EQ(page.canDestroy(), std::optional<bool>(true));
        EXPECT_THAT(shownControls(), ElementsAreArray(c.presented));
        // True only for a count that is present and 0, since an empty optional does not equal 0.
        // The hint then reads 9 - 0 = 9.
        if (c.gemRecruitCount == 0) {
            EXPECT_EQ(bed.text(kResult + "img_tishi1/lba_count"), "9");
        }
        // The next case opens another page under the same tag, and the paths must lead to that one
        // alone.
        page.destroy();
    }
}

// All cases run on one page, so each message must also clear the stars of the result before it.
// Going from six stars to three would expose any left over.
TEST_F(RecruitResult, StarRowsCentredOnTheAnchorAndPresentedAfterTheLastStar) {
    struct Case {
        int quality;
        std::vector<double> offsets;
    };
    clsRecruitShowPage& page = openResult();
    // The spacing is measured from a star of the layout plus the gap of 5, so the test holds if
    // the picture's width changes.
    const double step = bed.find(kResult + "img_star03")->contentSize().width + 5;
    const std::vector<Case> cases = {
        {1, {-step, 0, step}},
        {4, {-2.5 * step, -1.5 * step, -0.5 * step, 0.5 * step, 1.5 * step, 2.5 * step}},
        {5, {-2.5 * step, -1.5 * step, -0.5 * step, 0.5 * step, 1.5 * step, 2.5 * step}},
        // A second result of the same quality on the same page drops at the same places.
        {1, {-step, 0, step}},
        {2, {-1.5 * step, -0.5 * step, 0.5 * step, 1.5 * step}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quality);
        page.onRecievedMsg(recruitAnswer(ITEM, {typeOfQuality(c.quality)}));
        EXPECT_THAT(starOffsets(page), IsEmpty());
        playFirstMovement(page);
        // For three stars this is 3 * 0.2 + 0.1 = 0.7 s. The page is checked two frames before
        // that, at about 0.67 s, and one frame after it, at about 0.72 s, which pins the moment to
        // a few frames.
        const double presentAt = 0.2 * static_cast<double>(c.offsets.size()) + 0.1;
        bed.advance(presentAt - 2.0 / 60);
        EXPECT_EQ(page.canDestroy(), std::optional<bool>(false));
        bed.advance(3.0 / 60);
        EXPECT_EQ(page.canDestroy(), std::optional<bool>(true));
        EXPECT_THAT(starOffsets(page), ElementsAreArray(c.offsets));
    }
}

TEST_F(RecruitResult, EachStarShakesThePageBackToWhereItStood) {
    clsRecruitShowPage& page = openResult();
    // Read before the message, while no shake has moved the root yet.
    const engine::Vec2 home = page.uiRoot().position();
    page.onRecievedMsg(recruitAnswer(ITEM, {typeOfQuality(3)}));
    playFirstMovement(page);
    // One frame past 0.1 s the first star is down and its shake is still running, so the root must
    // be off its place.
    bed.advance(0.1 + 1.0 / 60);
    EXPECT_TRUE(page.isShaked()) << "the first star has landed";
    EXPECT_NE(page.uiRoot().position().x, home.x);
    // Quality 3 drops five stars, the last part ending at 1.1 s, so no further star can start a
    // shake after this wait.
    bed.advance(1.5);
    EXPECT_FALSE(page.isShaked());
    EXPECT_EQ(page.uiRoot().position().x, home.x);
    EXPECT_EQ(page.uiRoot().position().y, home.y);
}

TEST_F(RecruitResult, TenCardsBelowPurpleLoseTheirBackAndGlowLayers) {
    clsRecruitShowPage& page = openResult();
    const std::vector<int> types = tenTypes();
    playToEnd(page, recruitAnswer(GEM_TEN, types));
    for (int i = 1; i <= clsRecruitShowPage::kTenCards; ++i) {
        // tenTypes alternates green (quality 1) and purple (3) cards.
        const bool purple = (i - 1) % 2 == 1;
        for (const std::string layer : {"d", "s"}) {
            const engine::Bone* bone = page.armature()->bone(layer + std::to_string(i));
            ASSERT_NE(bone, nullptr);
            // The cast gives null both for a missing display and for one of another kind, so for a
            // green card either passes. The layer's bone itself must exist for both colours.
            EXPECT_EQ(dynamic_cast<engine::Sprite*>(bone->display(0)) != nullptr, purple) << layer << i;
        }
        // The card picture stays for both colours; only the layers around it depend on quality.
        EXPECT_NE(
            dynamic_cast<engine::Sprite*>(page.armature()->bone("kapai" + std::to_string(i))->display(0)),
            nullptr);
    }
    // Button names count from 1 and the list from 0, so button 7 belongs to types[6].
    ASSERT_TRUE(bed.tap(kResult + "pnl_zhongxindian/btn_huoban_7")) << bed.missing();
    bed.advance(0.2);
    EXPECT_THAT(openedCards(), ElementsAre(types[6]));
}

TEST_F(RecruitResult, TenRecruitShowsOnlyTheCardsTheListFills) {
    struct Case {
        int listed;
        int shown;
    };
    // Covers a short list, an empty one and one longer than the page has room for, where the
    // entries after the tenth are dropped.
    for (const Case c : {Case{3, 3}, Case{0, 0}, Case{12, 10}}) {
        SCOPED_TRACE(c.listed);
        std::vector<int> types;
        for (int i = 0; i < c.listed; ++i) {
            // Qualities run 1, 2, 3, 4 and start again, so neighbouring cards have different types
            // and a button that opened its neighbour's partner would be noticed.
            types.push_back(typeOfQuality(1 + i % 4));
        }
        clsRecruitShowPage& page = openResult();
        playToEnd(page, recruitAnswer(GEM_TEN, types));
        std::vector<std::string> expected = {"btn_ten", "btn_close", "img_wenzi_2800"};
        const std::vector<std::string> cards = tenCards(c.shown);
        expected.insert(expected.end(), cards.begin(), cards.end());
        EXPECT_THAT(shownControls(), ElementsAreArray(expected));
        // A hidden card takes no touch, the last one shown opens its own partner.
        closeCards();
        if (c.shown < clsRecruitShowPage::kTenCards) {
            EXPECT_FALSE(bed.tap(kResult + "pnl_zhongxindian/btn_huoban_" + std::to_string(c.shown + 1)));
        }
        if (c.shown > 0) {
            ASSERT_TRUE(bed.tap(kResult + "pnl_zhongxindian/btn_huoban_" + std::to_string(c.shown)));
        }
        bed.advance(0.2);
        // With 12 listed, the last shown card is number 10 and opens types[9]. With none listed
        // nothing was tapped, and the list is empty because the card opened in the pass before was
        // closed above.
        EXPECT_EQ(openedCards(), c.shown > 0 ? std::vector<int>{types[c.shown - 1]} : std::vector<int>{});
        page.destroy();
    }
}

TEST_F(RecruitResult, RepeatReplaysOnTheSamePageWithEveryControlHidden) {
    clsRecruitShowPage& page = openResult();
    playToEnd(page, recruitAnswer(ITEM, {typeOfQuality(1)}));
    // Taken with one finished animation in place, as the baseline for the replay: an armature
    // added without removing the old one would raise the count.
    const std::size_t firstChildren = page.uiRoot().children().size();
    page.onRecievedMsg(recruitAnswer(GEM_ONE, {typeOfQuality(4)}));
    EXPECT_EQ(page.canDestroy(), std::optional<bool>(false));
    EXPECT_THAT(shownControls(), IsEmpty());
    EXPECT_EQ(page.armature()->armatureName(), "ani_jiemianeffect_yuanbaochouka");
    EXPECT_EQ(page.armature()->currentMovement(), "1");
    EXPECT_EQ(page.uiRoot().children().size(), firstChildren) << "the earlier animation is gone";
    playFirstMovement(page);
    bed.advance(1.5);
    EXPECT_EQ(page.canDestroy(), std::optional<bool>(true));
    EXPECT_EQ(page.recruitType(), GEM_ONE);
    // The replay must reuse the open page, so exactly one page tag is expected and not a second
    // one on top.
    EXPECT_EQ(bed.pageTags(), std::vector<int>{kTagRecruitShowPage});
}

// Sends a three-star answer while the six stars of another are still falling, so a pending step of
// the first could wrongly present the second.
TEST_F(RecruitResult, AnAnswerDuringTheStarDropWaitsForItsOwnResult) {
    clsRecruitShowPage& page = openResult();
    page.onRecievedMsg(recruitAnswer(ITEM, {typeOfQuality(5)}));
    playFirstMovement(page);
    bed.advance(0.3);
    page.onRecievedMsg(recruitAnswer(ITEM, {typeOfQuality(1)}));
    // The first drop would have presented 1.3 s after it began; the new one has not dropped yet.
    bed.advance(1.1);
    // By now 0.3 + 1.1 = 1.4 s have passed since the first drop began, beyond its 1.3 s, so a step
    // left over from it would already have shown the controls.
    EXPECT_EQ(page.canDestroy(), std::optional<bool>(false));
    EXPECT_THAT(shownControls(), IsEmpty());
    playFirstMovement(page);
    // Three stars take 3 * 0.2 + 0.1 = 0.7 s, and one frame more lets the last step run.
    bed.advance(0.7 + 1.0 / 60);
    EXPECT_EQ(page.canDestroy(), std::optional<bool>(true));
    EXPECT_EQ(starOffsets(page).size(), 3U);
}

TEST_F(RecruitResult, HeroShowPutsTheCardButtonWhereTheRepeatButtonStands) {
    clsRecruitShowPage& page = openResult();
    // Both places are noted before any answer, because HERO_SHOW moves btn_check and its own place
    // could not be read afterwards.
    const engine::Vec2 own = bed.find(kResult + "btn_check")->position();
    const engine::Vec2 repeat = bed.find(kResult + "btn_one")->position();
    const int shown = typeOfQuality(3);
    playToEnd(page, recruitAnswer(HERO_SHOW, {shown}));
    EXPECT_EQ(bed.find(kResult + "btn_check")->position().x, repeat.x);
    EXPECT_EQ(bed.find(kResult + "btn_check")->position().y, repeat.y);
    ASSERT_TRUE(bed.tap(kResult + "btn_check"));
    bed.advance(0.2);
    EXPECT_THAT(openedCards(), ElementsAre(shown));
    // The same page showing a recruit puts it back.
    playToEnd(page, recruitAnswer(ITEM, {shown}));
    EXPECT_EQ(bed.find(kResult + "btn_check")->position().x, own.x);
}

TEST_F(RecruitResult, ATouchOnTheBackgroundNeitherClosesNorSkips) {
    clsRecruitShowPage& page = openResult();
    page.onRecievedMsg(recruitAnswer(ITEM, {typeOfQuality(1)}));
    bed.advance(0.2);
    // The tap has to land on the background, or the checks after it would pass without having
    // tested a touch.
    EXPECT_TRUE(bed.tap("kTagRecruitShowPage/pnl_root"));
    bed.advance(0.2);
    EXPECT_NE(bed.find("kTagRecruitShowPage"), nullptr);
    EXPECT_EQ(page.canDestroy(), std::optional<bool>(false));
    // Still in the first movement 0.4 s after the answer, so the touch did not jump ahead to the
    // star drop.
    EXPECT_EQ(page.armature()->currentMovement(), "1");
}

// Opens the gem popup inside the partner screen and then a result page over it. Closing the result
// must remove that page from the scene but only hide the popup, which the tab goes on using.
TEST_F(RecruitResult, CloseAlsoHidesTheGemPopupOfThePartnerScreen) {
    auto screen = std::make_shared<clsHeroPage>(kHeroSubPageRecruit);
    screen->show();
    bed.advance(1);
    const std::string tab = "kTagHeroPage/pnl_root/pnl_xinxi/kTagRecruitPage/";
    ASSERT_TRUE(bed.tap(tab + "pnl_root/btn_gaoji")) << bed.missing();
    bed.advance(0.5);
    ASSERT_TRUE(bed.isShown(tab + "kTagRecruitYuanbao"));
    clsRecruitShowPage& page = openResult();
    playToEnd(page, recruitAnswer(ITEM, {typeOfQuality(1)}));
    ASSERT_TRUE(bed.tap(kResult + "btn_close"));
    bed.advance(0.2);
    EXPECT_EQ(bed.find("kTagRecruitShowPage"), nullptr);
    EXPECT_FALSE(bed.isShown(tab + "kTagRecruitYuanbao"));
    EXPECT_NE(bed.find(tab + "kTagRecruitYuanbao"), nullptr) << "the popup lives as long as the tab";
    screen->destroy();
}

} // namespace
