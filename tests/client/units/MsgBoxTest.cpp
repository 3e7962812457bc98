/*
 * Checks the description box clsMsgBox in two ways. Boxes made with create are never put on a
 * scene and are inspected through the named parts of ui() for texts, visibility and layout. Boxes
 * made with showFor are placed by an icon in the running scene and followed through rise, hide and
 * removal. showFor returns a weak handle, so the scene owns the box, and it may vanish by itself
 * when its icon does.
 */
#include "client/units/MsgBox.h"

#include "UnitsFixture.h"
#include "client/utils/Resolution.h"

#include <string>

namespace {

using test::ClientBed;

// Repeats a CJK character: each is one character of the description.
std::string characters(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        // Three bytes in UTF-8, so characters(50) is 150 bytes long but 50 characters wide. A box
        // that measured bytes would grow too far.
        text += "灵";
    }
    return text;
}

class MsgBoxTest : public test::UnitsTest {
protected:
    static const engine::Node& part(const clsMsgBox& box, const char* name) {
        const engine::Node* node = box.ui().childByName(name);
        EXPECT_TRUE(node) << name;
        return *node;
    }
    // A part that is not a label makes the reference cast throw std::bad_cast, which ends the test
    // there.
    static const ui::TextLabel& label(const clsMsgBox& box, const char* name) {
        return dynamic_cast<const ui::TextLabel&>(part(box, name));
    }

    // An icon of the running scene at that height.
    engine::Node& iconAt(double y) {
        // The fixture holds the icon beside the scene, so destroying it takes both
        // removeFromParent and a reset of this member.
        icon = std::make_shared<engine::Node>();
        icon->setPosition(200, y);
        scene->addChild(icon);
        return *icon;
    }

    std::shared_ptr<engine::Node> icon;
};

// A 460 px line holds 20 characters of 22 px (440), so 10 characters fit the authored 56 px while
// 50 need 3 × 28 = 84. The extra 28 go to the box, its frame and the label.
TEST_F(MsgBoxTest, ALongDescriptionGrowsTheBoxAndMovesTheNameAndIconUp) {
    const auto plain = clsMsgBox::create({"名字", characters(10), "掉落", "res/Icons/icon.png", true});
    // 4 spaces and 50 characters of 22 px need three 28 px lines of a 460 px label authored
    // two lines high: 28 more.
    const auto tall = clsMsgBox::create({"名字", characters(50), "掉落", "res/Icons/icon.png", true});
    ASSERT_TRUE(plain && tall);
    EXPECT_DOUBLE_EQ(tall->contentSize().height, plain->contentSize().height + 28);
    EXPECT_DOUBLE_EQ(tall->ui().contentSize().height, 230 + 28);
    EXPECT_DOUBLE_EQ(part(*tall, "img_kuang").contentSize().height,
                     part(*plain, "img_kuang").contentSize().height + 28);
    EXPECT_DOUBLE_EQ(part(*tall, "lbt_introduce").contentSize().height, 56 + 28);
    // Positions count from the bottom, so what stands above the description moves up by the
    // growth, while the drop text below keeps its place.
    for (const char* moved : {"lbt_name", "pnl_icon"}) {
        EXPECT_DOUBLE_EQ(part(*tall, moved).position().y, part(*plain, moved).position().y + 28) << moved;
    }
    EXPECT_DOUBLE_EQ(part(*tall, "lbt_drop").position().y, part(*plain, "lbt_drop").position().y);
    EXPECT_EQ(label(*plain, "lbt_introduce").string(), "    " + characters(10));
}

TEST_F(MsgBoxTest, TextsAreConvertedFromTheTablesUnlessAlreadyUtf8AndMissingOnesHide) {
    // These bytes are not valid UTF-8, which is what sends them through the conversion. The
    // literals of the other tests are UTF-8 already and pass unchanged.
    const auto fromTable =
        clsMsgBox::create({"\xC1\xE9\xCA\xAF", std::nullopt, "\xB8\xB1\xB1\xBE", std::nullopt});
    ASSERT_TRUE(fromTable);
    EXPECT_EQ(label(*fromTable, "lbt_name").string(), "灵石");
    EXPECT_EQ(label(*fromTable, "lbt_drop").string(), "副本");
    EXPECT_FALSE(part(*fromTable, "lbt_introduce").isVisible());
    EXPECT_FALSE(part(*fromTable, "pnl_icon").isVisible());
    // Without a kind argument the name is white; the album kind, tested next, leaves the authored
    // colour.
    EXPECT_EQ(label(*fromTable, "lbt_name").color(), (engine::Color3{255, 255, 255}));

    const auto empty = clsMsgBox::create({});
    ASSERT_TRUE(empty);
    for (const char* hidden : {"lbt_name", "lbt_drop", "lbt_introduce", "pnl_icon"}) {
        EXPECT_FALSE(part(*empty, hidden).isVisible()) << hidden;
    }
}

TEST_F(MsgBoxTest, TheAlbumKindMarksTheCollectedPartnerAfterItsName) {
    const auto box =
        clsMsgBox::create({"青云子", std::nullopt, std::nullopt, std::nullopt, true}, kTypeMsgHeroCollection);
    ASSERT_TRUE(box);
    const auto& name = label(*box, "lbt_name");
    const engine::Node* mark = name.childByName("lbt_collection");
    ASSERT_TRUE(mark);
    EXPECT_TRUE(mark->isVisible());
    // The mark is a child of the name label, so its x counts from the label's start: three
    // characters of one font size each, not the nine bytes of the string.
    EXPECT_DOUBLE_EQ(mark->position().x, 3 * name.fontSize());
    EXPECT_EQ(name.color(), (engine::Color3{255, 210, 0})) << "keeps its authored colour";
}

// The box stands 65 above the icon if its 230 still fit under 1136. At 841 the bottom is 906 and
// the top exactly 1136. At 1000 the top would be 1295, so the box goes below, from 705 to 935.
TEST_F(MsgBoxTest, TheBoxRisesIntoPlaceAboveTheIconOrBelowItNearTheTop) {
    struct Case {
        double iconY;
        double bottom;
    };
    // 1136 - 230 - 65 = 841 is the highest icon with room above.
    for (const Case& c : {Case{300, 365}, Case{841, 906}, Case{1000, 1000 - 65 - 230}}) {
        SCOPED_TRACE(c.iconY);
        const std::shared_ptr<clsMsgBox> box =
            clsMsgBox::showFor(iconAt(c.iconY), {"名字", std::nullopt, std::nullopt, std::nullopt, true})
                .lock();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->parent(), bed.scene());
        EXPECT_EQ(box->tag(), clsMsgBox::kTag);
        EXPECT_EQ(box->localZOrder(), clsMsgBox::kZOrder);
        EXPECT_DOUBLE_EQ(box->opacity(), 0);
        bed.advance(0.15);
        EXPECT_DOUBLE_EQ(box->opacity(), 255);
        // Measured after the 0.15 s rise, since the box is still moving until then.
        const engine::Rect placed = box->worldBoundingBox();
        EXPECT_NEAR(placed.minY(), c.bottom, 1e-6);
        EXPECT_DOUBLE_EQ(placed.minX(), (g_windowsSize.width - 500) / 2);
        EXPECT_DOUBLE_EQ(placed.size.width, 500);
        box->hide();
        bed.advance(0.1);
        EXPECT_LT(box->opacity(), 255);
        bed.advance(0.1 + ClientBed::kFrameSeconds);
        // The loop still holds a strong reference, so removal is checked by searching the scene
        // for the tag, not by expiry.
        EXPECT_EQ(bed.scene()->childByTag(clsMsgBox::kTag), nullptr);
    }
}

TEST_F(MsgBoxTest, ABoxWhoseIconIsDestroyedHidesItselfAndALaterHideThroughItsHandleIsSafe) {
    const std::weak_ptr<clsMsgBox> box =
        clsMsgBox::showFor(iconAt(300), {"名字", std::nullopt, std::nullopt, std::nullopt, true});
    ASSERT_FALSE(box.expired());
    bed.advance(0.2);
    icon->removeFromParent();
    icon.reset();
    // The 0.2 s cover the fade-out, and the two extra frames leave time for the loss of the icon
    // to be noticed and the box to be removed.
    bed.advance(0.2 + 2 * ClientBed::kFrameSeconds);
    EXPECT_TRUE(box.expired());
    EXPECT_EQ(bed.scene()->childByTag(clsMsgBox::kTag), nullptr);
    // Locking an expired handle gives null, so a late hide is simply skipped. Whoever keeps a
    // handle has to lock it first in this way.
    if (const std::shared_ptr<clsMsgBox> late = box.lock()) {
        late->hide();
    }
}

} // namespace
