/*
 * Builds rich texts from coloured text and image elements, formats them and checks where the
 * pieces land. formatText turns the pushed elements into views whose children are the pieces on
 * the lines, so lookups by tag, measured heights and taps come after it.
 */
#include "platform/ui/RichText.h"

#include "platform/engine/Label.h"
#include "platform/engine/TestTouch.h"
#include "platform/ui/UiFixture.h"

namespace {

using namespace ui;
using Rich = test::UiTest;

constexpr engine::Color3 kRed{255, 0, 0};
constexpr engine::Color3 kBlack{0, 0, 0};

TEST_F(Rich, ElementsFlowWrapAndAreFoundByTagAfterLayout) {
    // Headless metrics: an ASCII character is half the size wide, a CJK one the full size.
    auto rich = RichText::create({100, 200});
    rich->pushBackElement(RichElement::makeText(0, kRed, 128, "abcd", "", 20)); // 40 wide
    // A character here is 20 wide. The first element took 40, so three fit in the remaining 60 and
    // the fourth moves down, which splits this element into two pieces.
    rich->pushBackElement(RichElement::makeText(7, kBlack, 255, "仙仙仙仙", "", 20, kBlack, 1));
    rich->pushBackElement(RichElement::makeText(0, kBlack, 255, "x\ny", "", 10));
    rich->formatText();
    // Puts the lower left corner at the scene's origin, so the world position checked below can be
    // read as a position in the text.
    rich->setAnchorPoint({0, 0});
    scene->addChild(rich);

    // Line 1: "abcd" + "仙仙仙" (100), line 2: "仙" + "x", line 3: "y".
    EXPECT_EQ(rich->measuredHeight(), 20 + 20 + 10);
    EXPECT_EQ(rich->contentSize(), (engine::Size{100, 200})) << "a fixed size stays";
    RichElementView* link = rich->elementByTag(7);
    ASSERT_NE(link, nullptr);
    ASSERT_EQ(link->children().size(), 2u);
    const auto& first = static_cast<const engine::Label&>(*link->children()[0]);
    EXPECT_EQ(first.string(), "仙仙仙");
    EXPECT_TRUE(first.hasOutline());
    // Lines fill the 200 from the top: the first ends at 180, the second at 160, where the last
    // character sits at the left edge.
    EXPECT_EQ(link->convertToWorldSpace(link->children()[1]->position()), (engine::Vec2{0, 160}));
    EXPECT_EQ(rich->elementByTag(99), nullptr);

    // Two elements carry tag 0; the lookup gives the first, the red one.
    const auto& plain = static_cast<const engine::Label&>(*rich->elementByTag(0)->children()[0]);
    EXPECT_EQ(plain.color(), kRed);
    EXPECT_EQ(plain.opacity(), 128);
    EXPECT_EQ(rich->elementViews().back()->children().size(), 2u) << "the text after \\n starts a line";

    rich->setAdaptsHeight(true);
    rich->formatText();
    EXPECT_EQ(rich->contentSize().height, 50);
}

TEST_F(Rich, AnElementTakesTouchesOnlyOnItsOwnPieces) {
    auto rich = RichText::create({100, 100});
    rich->pushBackElement(RichElement::makeText(0, kBlack, 255, "say ", "", 20));
    rich->pushBackElement(RichElement::makeText(1000, kRed, 255, "name", "", 20));
    rich->pushBackElement(RichElement::makeImage(5, {}, 255, "missing.png"));
    rich->formatText();
    scene->addChild(rich);
    RichElementView* name = rich->elementByTag(1000);
    ASSERT_NE(name, nullptr);
    int taps = 0;
    name->setTouchEnabled(true);
    name->addTouchEventListener(
        [&](Widget&, engine::TouchPhase p) { taps += p == engine::TouchPhase::Ended; });
    EXPECT_TRUE(engine::tapNode(*name).reached);
    // Touch was enabled on the name alone, so a tap on its neighbour in the same line reaches
    // nothing and the count stays at one.
    EXPECT_FALSE(engine::tapNode(*rich->elementByTag(0)).reached);
    EXPECT_EQ(taps, 1);
    // The missing image shows the placeholder, on its own line (64 wide does not fit after 80).
    EXPECT_EQ(rich->measuredHeight(), 20 + 64);
    rich->removeAllElements();
    EXPECT_EQ(rich->elementByTag(1000), nullptr);
    EXPECT_TRUE(rich->children().empty());
}

} // namespace
