/*
 * Drives the hold-to-show box of an item icon in a simulated client. iconAt puts a gold icon into
 * the scene, press and release send a touch to the centre of its picture, and bed.advance moves
 * time on so that box can look for a clsMsgBox by its tag. press has to come before release,
 * because release ends the touch at the point that press stored.
 */
#include "IconFixture.h"
#include "client/units/MsgBox.h"
#include "client/utils/icon/IconManager.h"
#include "platform/engine/Director.h"

namespace {

class IconTooltipTest : public test::IconTest {
protected:
    std::shared_ptr<clsIconManager> iconAt(double y) {
        auto icon = getItemIcon(kIconTypeMsgTouchItem, Enum_LootType::Gold, 0, 100);
        icon->setPosition(320, y);
        bed.scene()->addChild(icon);
        return icon;
    }

    static void press(clsIconManager& icon) {
        const ui::Button& picture = *icon.getIcon()->picture();
        const engine::Size size = picture.contentSize();
        at = picture.convertToWorldSpace({size.width / 2, size.height / 2});
        engine::director().touch().touchBegan(at);
    }
    static void release() { engine::director().touch().touchEnded(at); }

    clsMsgBox* box() const { return dynamic_cast<clsMsgBox*>(bed.scene()->childByTag(clsMsgBox::kTag)); }

    // Static because press and release are static; each press overwrites it.
    static inline engine::Vec2 at;
};

TEST_F(IconTooltipTest, HoldingShowsTheBoxAfterAFifthOfASecondAndReleasingHidesIt) {
    auto icon = iconAt(400);
    press(*icon);
    bed.advance(0.15);
    release();
    // Waits well past the hold time, so a timer that outlived the release would show its box here.
    bed.advance(0.5);
    EXPECT_EQ(box(), nullptr) << "released before the hold";

    press(*icon);
    bed.advance(0.15);
    EXPECT_EQ(box(), nullptr);
    // 0.15 + 0.1 makes 0.25 s of holding, past the 0.2 s limit.
    bed.advance(0.1);
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(bed.text("1024/pnl_box/lbt_name"), "银两") << "the currency's text is UTF-8 already";
    bed.advance(0.2);
    const clsMsgBox* above = box();
    ASSERT_NE(above, nullptr);
    EXPECT_GT(above->position().y, 400) << "room above the icon";
    release();
    bed.advance(0.25);
    EXPECT_EQ(box(), nullptr);
}

TEST_F(IconTooltipTest, AnIconNearTheTopShowsItsBoxBelowItself) {
    auto icon = iconAt(1100);
    press(*icon);
    bed.advance(0.5);
    const clsMsgBox* below = box();
    ASSERT_NE(below, nullptr);
    // The box's y plus its height gives its upper edge, which must stay under the icon's y of
    // 1100.
    EXPECT_LT(below->position().y + below->contentSize().height, 1100);
    release();
}

TEST_F(IconTooltipTest, AnIconDestroyedDuringTheHoldShowsNoBox) {
    auto icon = iconAt(400);
    press(*icon);
    bed.advance(0.1);
    icon->removeFromParent();
    // The scene and the test each hold a reference, so both must be given up before the icon can
    // be destroyed.
    icon.reset();
    // Looks after each of the 30 frames, so a box that appears only briefly is caught as well.
    for (int frame = 0; frame < 30; ++frame) {
        bed.advance(test::ClientBed::kFrameSeconds);
        ASSERT_EQ(box(), nullptr) << "frame " << frame;
    }
    release();
}

TEST_F(IconTooltipTest, TheBoxShowsTheRecordsOwnIcon) {
    auto icon = iconAt(400);
    press(*icon);
    bed.advance(0.5);
    ASSERT_NE(box(), nullptr);
    engine::Node* place = bed.find("1024/pnl_box/pnl_icon");
    ASSERT_NE(place, nullptr);
    EXPECT_TRUE(bed.isShown("1024/pnl_box/pnl_icon"));
    ASSERT_EQ(place->children().size(), 1U);
    const auto* shown = dynamic_cast<const clsIconManager*>(place->children().front().get());
    ASSERT_NE(shown, nullptr) << "no icon in the box";
    EXPECT_DOUBLE_EQ(shown->scale(), clsMsgBox::kIconScale);
    EXPECT_DOUBLE_EQ(shown->position().x, place->contentSize().width / 2);
    release();
}

} // namespace
