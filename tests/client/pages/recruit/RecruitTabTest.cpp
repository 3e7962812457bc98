/*
 * Checks the recruit tab and its gem popup against a player record pushed by each test: free marks
 * and countdowns, gem and token counts, the hint to the guaranteed recruit, and the scrolling
 * strip of partners. The tab is shown before each test, while the popup exists only after
 * openPopup has tapped its button. Pushed records reach the screen as frames advance, so the tests
 * step a little before reading, except where they call update directly.
 */
#include "RecruitPagesFixture.h"
#include "common/logic/define/Constants.h"
#include "platform/engine/Director.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Touch.h"

#include <gtest/gtest.h>

namespace {

class RecruitTab : public test::RecruitPagesTest {
protected:
    // The base runs first so that the clock is fixed before the tab is built; TearDown goes the
    // opposite way and removes the tab while that clock still stands.
    void SetUp() override {
        RecruitPagesTest::SetUp();
        tab = std::make_shared<clsRecruitPage>();
        tab->show();
        bed.advance(0.1);
    }

    void TearDown() override {
        tab->destroy();
        tab.reset();
        RecruitPagesTest::TearDown();
    }

    // "free" when the button shows its free mark, else the countdown it shows.
    std::string buttonState(const std::string& button) const {
        // Free mark and countdown exclude each other, and the caption img_wenzi_time goes with the
        // countdown. These checks run on every read, so a button showing both or neither fails
        // even when the text is right.
        const std::string base = kTab + button + "/";
        const bool free = bed.isShown(base + "img_free");
        EXPECT_NE(free, bed.isShown(base + "lbt_time")) << button;
        EXPECT_EQ(bed.isShown(base + "lbt_time"), bed.isShown(base + "img_wenzi_time")) << button;
        return free ? "free" : bed.text(base + "lbt_time").value_or("?");
    }

    // The same exclusion as on the buttons, with the popup's own controls.
    std::string popupState() const {
        const bool free = bed.isShown(kPopup + "img_wenzi_free");
        EXPECT_NE(free, bed.isShown(kPopup + "lba_time"));
        EXPECT_EQ(bed.isShown(kPopup + "lba_time"), bed.isShown(kPopup + "img_houmianfei"));
        return free ? "free" : bed.text(kPopup + "lba_time").value_or("?");
    }

    void openPopup() {
        ASSERT_TRUE(bed.tap(kTab + "btn_gaoji")) << bed.missing();
        bed.advance(0.5);
        ASSERT_NE(tab->subPage(), nullptr);
    }

    std::shared_ptr<clsRecruitPage> tab;
};

TEST_F(RecruitTab, CountdownEdgesOnBothButtonsAndThePopup) {
    struct Case {
        // Seconds from kNow, negative for a time already past. An empty value leaves the field out
        // of the record, which also counts as free.
        std::optional<std::int64_t> normalIn, gemIn;
        std::string normal, gem;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, "free", "free"},
        {0, 1, "free", "00:00:01"},
        {1, 0, "00:00:01", "free"},
        {43200, 35 * 3600 + 59 * 60 + 59, "12:00:00", "35:59:59"},
        {-5, -5, "free", "free"},
    };
    // Opened once and left open, so the popup has to follow each new record without being built
    // again.
    openPopup();
    for (const Case& c : cases) {
        // Clears the times of the previous case, since a case with empty values pushes none to
        // replace them.
        resetUser();
        pushPlayer([&](PlayerInfoMsg& player) {
            if (c.normalIn) {
                player.set_normalrecruitcd(kNow + *c.normalIn);
            }
            if (c.gemIn) {
                player.set_gemrecruitcd(kNow + *c.gemIn);
            }
        });
        bed.advance(1.0 / 30);
        EXPECT_EQ(buttonState("btn_putong"), c.normal) << c.normal;
        EXPECT_EQ(buttonState("btn_gaoji"), c.gem) << c.gem;
        EXPECT_EQ(popupState(), c.gem) << c.gem;
    }
}

TEST_F(RecruitTab, GemBalanceAndTokenCount) {
    pushPlayer([](PlayerInfoMsg& player) { player.set_gem(1234); });
    asynInfo items;
    test::addStack(*items.mutable_iteminfo(), 70, VAR_RECRUIT_ITEMTYPE, 3);
    push(items);
    tab->update();
    EXPECT_EQ(bed.text(kTab + "pnl_yuanbao/lba_gem"), "1234");
    EXPECT_EQ(bed.text(kTab + "btn_putong/lba_zhaomuling"), "@3");
}

TEST_F(RecruitTab, PopupHintsAndCarouselWaitForTheCount) {
    openPopup();
    clsRecruitSubPage& popup = *tab->subPage();
    ASSERT_FALSE(popup.cells().empty());
    // No recruit count has been pushed yet, so a full second of frames must leave the strip where
    // it is.
    const double firstX = popup.cells()[0]->position().x;
    bed.advance(1);
    EXPECT_EQ(popup.cells()[0]->position().x, firstX) << "the strip moves only once the record has the count";

    struct Case {
        int gemRecruitCount;
        bool sure;
        std::string remaining;
    };
    // Remaining is 9 minus the count, so 4 gives "5"; 12 lies past the cycle and shows the sure
    // hint. Starting at 9 and going to 0 makes the hints change in both directions.
    for (const Case& c : {Case{9, true, ""}, Case{0, false, "9"}, Case{4, false, "5"}, Case{12, true, ""}}) {
        pushPlayer([&](PlayerInfoMsg& player) { player.set_gemrecruitcount(c.gemRecruitCount); });
        bed.advance(1.0 / 30);
        EXPECT_EQ(bed.isShown(kPopup + "img_tishi2"), c.sure) << c.gemRecruitCount;
        EXPECT_EQ(bed.isShown(kPopup + "img_tishi1"), !c.sure) << c.gemRecruitCount;
        if (!c.sure) {
            EXPECT_EQ(bed.text(kPopup + "img_tishi1/lba_count"), c.remaining) << c.gemRecruitCount;
        }
    }
}

TEST_F(RecruitTab, CarouselScrollsSixtyASecondWrapsAndLoadsPicturesNearView) {
    // The count comes before the popup opens, because the strip stands still without it.
    pushPlayer([](PlayerInfoMsg& player) { player.set_gemrecruitcount(0); });
    openPopup();
    clsRecruitSubPage& popup = *tab->subPage();
    const std::size_t cells = popup.cells().size();
    // Every sample partner with a row has a cell, in the sample order.
    ASSERT_GE(cells, 4U);
    const double start = popup.cells()[0]->position().x;
    for (std::size_t i = 0; i < cells; ++i) {
        // Compared with the first cell rather than with fixed places, since the strip has already
        // scrolled while openPopup waited.
        EXPECT_EQ(popup.cells()[i]->position().x - start,
                  clsRecruitSubPage::kCellWidth * static_cast<double>(i));
    }
    const double before = popup.cells()[3]->position().x;
    bed.advance(1);
    EXPECT_EQ(popup.cells()[3]->position().x, before - 60);
    for (std::size_t i = 0; i < cells; ++i) {
        // The strip moves 1 a frame, and the added 1 takes back the last step: a picture is loaded
        // by where its cell stood before that step.
        const bool near = popup.cells()[i]->position().x + 1 < clsRecruitSubPage::kLoadBeforeX;
        EXPECT_EQ(popup.cellLoaded(i), near) << "cell " << i << " at " << popup.cells()[i]->position().x;
    }
    // The first cell passes -220 and goes behind the last, which has moved on by that step.
    bed.advance(5);
    EXPECT_EQ(popup.cells()[0]->position().x - popup.cells()[cells - 1]->position().x,
              clsRecruitSubPage::kCellWidth + 1);
}

TEST_F(RecruitTab, PopupOpensOnceAndATouchOnItsBackgroundHidesIt) {
    openPopup();
    clsRecruitSubPage* popup = tab->subPage();
    EXPECT_TRUE(bed.isShown("kTagRecruitPage/kTagRecruitYuanbao"));
    // A touch on the panel keeps it.
    ASSERT_TRUE(bed.tap(kPopup.substr(0, kPopup.size() - 1))) << bed.missing();
    bed.advance(0.2);
    EXPECT_TRUE(popup->isVisible());
    // Sent by position rather than by control name, because the touch has to fall outside the
    // panel to hide the popup.
    engine::TouchDispatcher& touch = engine::director().touch();
    touch.touchBegan({320, 60});
    touch.touchEnded({320, 60});
    bed.advance(0.2);
    EXPECT_FALSE(popup->isVisible());
    // Tapping the button again must show the same object, so the earlier pointer is compared and
    // not just the visibility.
    openPopup();
    EXPECT_EQ(tab->subPage(), popup) << "the popup is made once and shown again";
    EXPECT_TRUE(popup->isVisible());
}

} // namespace
