/*
 * Drives message boxes through MessageBoxShow and clsAlert and checks what reaches the screen: the
 * buttons a flag set brings out, the life of an alert without buttons, the alert g_curAlert
 * follows, and the layout of the panel. The tests move time with bed.advance, so a lifetime is
 * checked by stopping just short of its end and then just past it. Where release matters, an alert
 * is held by weak_ptr and locked for short scopes, since a strong reference left in the test would
 * keep it alive and hide a leak.
 */
#include "client/units/Alert.h"

#include "UnitsFixture.h"
#include "client/units/alertFlags/AlertFlags.h"
#include "client/utils/TouchFilter.h"
#include "client/utils/richtext/clsRichText.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TestTouch.h"
#include "platform/ui/ImageView.h"

#include <string>

namespace {

using test::ClientBed;

class AlertTest : public test::UnitsTest {
protected:
    // The caption is a child image found by tag. A missing child or one of another type gives an
    // empty name, so the comparison with a path fails instead of dereferencing null.
    static std::string caption(const ui::Button& button) {
        const auto* image = dynamic_cast<const ui::ImageView*>(button.childByTag(clsAlert::kCaptionTag));
        return image != nullptr ? image->texture().name : std::string();
    }
    // Past the pop-in and the debounce of the last tap.
    void settle() { bed.advance(0.3); }
};

TEST_F(AlertTest, EachFlagShowsItsBackgroundAndCaptionOnTheMiddleButton) {
    struct Row {
        int flag;
        const char* background;
        const char* caption;
    };
    const Row rows[] = {
        {Alert::OK, "res/UI/GongYong/btn_public07.png", "res/UI/bag/btn_queding.png"},
        {Alert::UPDATE, "res/UI/GongYong/btn_public10.png", "res/UI/GongYong/img_gengxin.png"},
        {Alert::STAMINA, "res/UI/GongYong/btn_public07.png", "res/UI/store/btn_goumai.png"},
        {Alert::CHARGE, "res/UI/GongYong/btn_public07.png", "res/UI/store/btn_chongzhi.png"},
        {Alert::CANCEL, "res/UI/GongYong/btn_public07.png", "res/UI/bag/btn_quxiao.png"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.flag);
        // No alert is tapped away between rows, so each pass relies on shownAlert giving the
        // newest one, not one left from an earlier row.
        MessageBoxShow("", "#FFFFFFFF内容", AlertShowType::Pop, row.flag);
        const auto alert = shownAlert();
        ASSERT_TRUE(alert);
        EXPECT_FALSE(alert->autoDisappear());
        EXPECT_TRUE(alert->middleButton().isVisibleWithAncestors());
        EXPECT_FALSE(alert->leftButton().isVisible());
        EXPECT_FALSE(alert->rightButton().isVisible());
        EXPECT_EQ(alert->middleButton().textureNormal().name, row.background);
        EXPECT_EQ(caption(alert->middleButton()), row.caption);
        EXPECT_TRUE(isGreen(alert->middleButton())) << "alert buttons work during the tutorial";
    }
    // A style belongs to exactly one known flag. OK | CANCEL has none although both of its flags
    // have one, and neither has 0 or a number outside the table.
    for (int flag : {0, 1, Alert::OK | Alert::CANCEL, 64, 1024}) {
        EXPECT_FALSE(alertButtonStyle(flag)) << flag;
    }
}

// The side is decided by the value of the flags, not by the order they are written in: CANCEL | OK
// is the same number as OK | CANCEL, and OK lands on the left. The first handler goes with the
// left button and the second with the right.
TEST_F(AlertTest, TwoFlagsPutTheLowerOnTheLeftWithTheFirstHandler) {
    int first = 0;
    int second = 0;
    MessageBoxShow(
        "#FFFFFFFF通知", "#FF8E5512网络错误", AlertShowType::Pop, Alert::CANCEL | Alert::OK, [&] { ++first; },
        [&] { ++second; });
    std::shared_ptr<clsAlert> alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->localZOrder(), clsAlert::kZOrder);
    EXPECT_EQ(caption(alert->leftButton()), "res/UI/bag/btn_queding.png");
    EXPECT_EQ(caption(alert->rightButton()), "res/UI/bag/btn_quxiao.png");
    EXPECT_FALSE(alert->middleButton().isVisible());
    // The 0.3 s exceed the 0.16 + 0.08 = 0.24 s of the pop-in, so scale and opacity have their
    // final values and the tap below is accepted.
    settle();
    EXPECT_TRUE(alert->parent()) << "an alert with buttons waits for them";
    EXPECT_DOUBLE_EQ(alert->scale(), 1);
    EXPECT_DOUBLE_EQ(alert->opacity(), 255);

    EXPECT_TRUE(engine::tapNode(alert->rightButton()).reached);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(alert->parent(), nullptr) << "a tap closes the alert";
    // The alert has left the tree, but this reference still owns it; g_curAlert can expire only
    // once it is dropped.
    alert.reset();
    bed.advance(ClientBed::kFrameSeconds);
    EXPECT_TRUE(g_curAlert.expired());
}

// Three flags are treated like none: there is no layout for them, so the alert shows no button and
// has to leave by itself.
TEST_F(AlertTest, AnAlertWithoutButtonsHidesItselfAfterItsEntry) {
    struct Case {
        AlertShowType type;
        int flags;
        double gone;
    };
    // Pop: 0.16 + 0.08 + 1; FadeIn: 0.5 + 1.1, then a fade out of 0.1.
    for (const Case& c : {Case{AlertShowType::Pop, 0, 1.24},
                          Case{AlertShowType::Pop, Alert::OK | Alert::CHARGE | Alert::CANCEL, 1.24},
                          Case{AlertShowType::FadeIn, 0, 1.7}}) {
        SCOPED_TRACE(c.gone);
        MessageBoxShow("", "#FFFFFFFF稍后消失", c.type, c.flags);
        std::weak_ptr<clsAlert> alert = g_curAlert;
        {
            // The strong reference is confined to this block. Held any longer, it would keep the
            // alert from expiring below.
            const std::shared_ptr<clsAlert> shown = alert.lock();
            ASSERT_TRUE(shown);
            EXPECT_TRUE(shown->autoDisappear());
            for (const ui::Button* button :
                 {&shown->leftButton(), &shown->middleButton(), &shown->rightButton()}) {
                EXPECT_FALSE(button->isVisible());
            }
        }
        // Stops 0.05 s before the end and then goes 0.05 s past it. For Pop that is 1.19 s, still
        // there, and 1.29 s, gone; for FadeIn 1.65 s and 1.75 s.
        bed.advance(c.gone - 0.05);
        EXPECT_FALSE(alert.expired());
        bed.advance(0.1);
        EXPECT_TRUE(alert.expired()) << "removed and released, and g_curAlert lets go";
        EXPECT_TRUE(g_curAlert.expired());
    }
}

// g_curAlert holds one alert without owning it. A newer alert takes its place, and when that one
// goes the older is not put back, even though it is still on screen and working.
TEST_F(AlertTest, TheRememberedAlertIsTheLastOneAndNeverOutlivesIt) {
    int confirmed = 0;
    MessageBoxShow("", "#FFFFFFFF第一个", AlertShowType::Pop, Alert::OK, [&] { ++confirmed; });
    std::weak_ptr<clsAlert> first = g_curAlert;
    // Without a type and flags the defaults give an alert that has no buttons and hides itself,
    // which the 1.3 s wait below depends on.
    MessageBoxShow("", "#FFFFFFFF第二个");
    std::weak_ptr<clsAlert> second = g_curAlert;
    if (const std::shared_ptr<clsAlert> shown = second.lock()) {
        EXPECT_NE(first.lock(), shown);
        EXPECT_EQ(shown->content(), "#FFFFFFFF第二个");
    } else {
        ADD_FAILURE() << "no second alert";
    }

    bed.advance(1.3); // the second hides itself
    EXPECT_TRUE(second.expired());
    EXPECT_TRUE(g_curAlert.expired()) << "not the first one, which was replaced";
    // The lock lasts for this if statement only, so the first alert can be released in the frame
    // run after the tap.
    if (const std::shared_ptr<clsAlert> shown = first.lock()) {
        EXPECT_TRUE(engine::tapNode(shown->middleButton()).reached);
    } else {
        ADD_FAILURE() << "the first alert waits for its button";
    }
    EXPECT_EQ(confirmed, 1);
    bed.advance(ClientBed::kFrameSeconds);
    EXPECT_TRUE(first.expired());
}

// The page is passed as the parent, so it owns the alert. Removing it during the fade-in must take
// the alert along without running the handler.
TEST_F(AlertTest, AnAlertGoesWithThePageItWasShownOn) {
    auto page = std::make_shared<engine::Node>();
    scene->addChild(page);
    int confirmed = 0;
    MessageBoxShow(
        "", "#FFFFFFFF页面上的", AlertShowType::FadeIn, 0, [&] { ++confirmed; }, {}, {}, page.get());
    if (const std::shared_ptr<clsAlert> alert = shownAlert()) {
        EXPECT_EQ(alert->parent(), page.get());
    } else {
        ADD_FAILURE() << "no alert on the page";
    }
    page->removeFromParent();
    // The test's own reference would otherwise keep the page, and the alert below it, alive.
    page.reset();
    // Well past the 1.7 s a FadeIn alert lasts, so an action that had survived the page would have
    // run by now.
    bed.advance(3);
    EXPECT_TRUE(g_curAlert.expired());
    EXPECT_EQ(confirmed, 0);
}

// The word picks the image whatever its colour, as the green 提示 shows, but a colour code has to
// precede it: plain 通知 is drawn as text. A word without an image, such as 公告, is drawn as text
// too.
TEST_F(AlertTest, TitleWordsShowTheirImageAndOtherTitlesRichText) {
    struct Case {
        const char* title;
        const char* image;
    };
    for (const Case& c : {Case{"#FFFFFFFF通知", "res/UI/GongYong/img_tongzhi.png"},
                          Case{"#FFFFFFFF购买", "res/UI/GongYong/img_goumai.png"},
                          Case{"#ff00ff00提示", "res/UI/GongYong/img_tishi.png"}, Case{"#FFFFFFFF公告", ""},
                          Case{"通知", ""}}) {
        SCOPED_TRACE(c.title);
        if (*c.image != '\0') {
            // The image needs a known size before setTitle loads it, because the title takes its
            // height from it: 50 here, checked below.
            bed.writeImage(c.image, 120, 50);
        }
        auto alert = clsAlert::create();
        ASSERT_TRUE(alert);
        alert->setTitle(c.title);
        const engine::Node* title = alert->panel().childByName("pnl_title");
        ASSERT_TRUE(title);
        EXPECT_TRUE(title->isVisible());
        // One child means the image or the text, not both.
        ASSERT_EQ(title->children().size(), 1u);
        const engine::Node* shown = title->children()[0].get();
        if (*c.image != '\0') {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(shown);
            ASSERT_TRUE(sprite);
            EXPECT_TRUE(sprite->texture()->key.ends_with(c.image)) << sprite->texture()->key;
            EXPECT_DOUBLE_EQ(title->contentSize().height, 50) << "as high as the image";
        } else {
            const auto* text = dynamic_cast<const clsRichText*>(shown);
            ASSERT_TRUE(text);
            EXPECT_EQ(text->content().asText(), c.title) << "drawn as markup, colour code included";
            EXPECT_DOUBLE_EQ(title->contentSize().height, text->contentSize().height + 6);
        }
    }
}

TEST_F(AlertTest, ShownSectionsAreStackedInsideThePanelWithoutOverlapping) {
    MessageBoxShow("#FFFFFFFF公告", "#FFFFFFFF一行内容", AlertShowType::Pop, Alert::OK | Alert::CANCEL);
    const auto alert = shownAlert();
    ASSERT_TRUE(alert);
    const ui::Panel& panel = alert->panel();
    // Sections are visited from the bottom up, and this holds the top edge of the last shown one.
    // Starting at 0 also checks that the lowest section does not stick out below the panel.
    double below = 0;
    double shownHeights = 0;
    for (const char* name : {"pnl_btns", "pnl_tips", "pnl_content", "pnl_title"}) {
        const engine::Node* section = panel.childByName(name);
        ASSERT_TRUE(section) << name;
        // A hidden section takes no room, so neither its position nor its height counts.
        if (!section->isVisible()) {
            continue;
        }
        EXPECT_GE(section->position().y, below) << name << " overlaps the section below it";
        below = section->position().y + section->contentSize().height;
        shownHeights += section->contentSize().height;
    }
    EXPECT_FALSE(panel.childByName("pnl_tips")->isVisible()) << "the check box is not used";
    EXPECT_LE(below, panel.contentSize().height);
    // The authored panel less its sections' authored heights, plus the shown ones.
    EXPECT_DOUBLE_EQ(panel.contentSize().height, 420 - 400 + shownHeights);
}

} // namespace
