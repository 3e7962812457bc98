/*
 * Draws small scenes through the headless renderer and checks the records it keeps of each draw:
 * order, world rectangle, opacity, colour, shadow and clipping. A test adds nodes to the running
 * scene, calls drawFrame on the director and reads records or lastFrame. Records describe the
 * latest frame and point at the nodes drawn, so they are read while the tree still stands. The
 * bitmap label fixture adds a font and texture cache that it empties itself, and the last test
 * counts allocations over many frames.
 */
#include "platform/render/headless/HeadlessRenderer.h"

#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/ClippingNode.h"
#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextureCache.h"
#include "platform/host/files/FileUtils.h"
#include "support/allocations/AllocationCounter.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using render::DrawKind;
using render::HeadlessRenderer;

class Headless : public ::testing::Test {
protected:
    void SetUp() override {
        director().reset();
        scene = std::make_shared<Scene>();
        director().runWithScene(scene);
        director().step(0);
    }
    void TearDown() override { director().reset(); }

    // The anchor is the lower left corner, so position and size give the drawn rectangle directly,
    // with no shift by a part of the size.
    static SpritePtr sprite(const std::string& name, double x, double y, double size) {
        auto s = Sprite::create();
        s->setContentSize({size, size});
        s->setAnchorPoint({0, 0});
        s->setPosition(x, y);
        s->setName(name);
        return s;
    }
    // The names are read from the nodes themselves, so this must be called before any of them is
    // destroyed.
    std::vector<std::string> drawnNames() {
        std::vector<std::string> names;
        for (const auto& r : renderer.records()) {
            names.push_back(r.node->name());
        }
        return names;
    }

    ScenePtr scene;
    HeadlessRenderer renderer;
};

TEST_F(Headless, DrawsBehindChildrenThenTheNodeThenTheRestAndSkipsHiddenSubtrees) {
    auto parent = sprite("parent", 10, 10, 50);
    // "front" is added before "behind", so drawing in the order of insertion would fail: the z of
    // -1 has to put "behind" ahead of the parent as well.
    parent->addChild(sprite("front", 0, 0, 5), 1);
    parent->addChild(sprite("behind", 0, 0, 5), -1);
    auto hidden = sprite("hidden", 0, 0, 5);
    hidden->addChild(sprite("under hidden", 0, 0, 5));
    hidden->setVisible(false);
    parent->addChild(hidden, 2);
    scene->addChild(parent);
    scene->addChild(sprite("top", 0, 0, 5), 3);
    director().drawFrame(renderer);
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"behind", "parent", "front", "top"}));
    // The child lies at (0, 0) in a parent at (10, 10), so its world rectangle starts at (10, 10).
    EXPECT_EQ(renderer.records()[0].worldRect, (Rect{{10, 10}, {5, 5}}));
}

TEST_F(Headless, TheDrawStateCarriesCascadedOpacityAndColour) {
    auto panel = std::make_shared<Node>();
    panel->setOpacity(128);
    panel->setColor({255, 0, 0});
    panel->setCascadeOpacityEnabled(true);
    auto label = Label::create("12", "", 20);
    label->setName("label");
    panel->addChild(label);
    scene->addChild(panel);
    director().drawFrame(renderer);
    // The panel is a plain Node and leaves no record of its own.
    ASSERT_EQ(renderer.records().size(), 1U);
    const auto& r = renderer.records()[0];
    EXPECT_EQ(r.kind, DrawKind::Label);
    EXPECT_DOUBLE_EQ(r.opacity, label->displayedOpacity());
    // The label keeps its own full opacity of 255, so 255 * 128 / 255 gives 128.
    EXPECT_DOUBLE_EQ(r.opacity, 128);
    // Colour does not cascade unless asked.
    EXPECT_EQ(r.color, (Color3{255, 255, 255}));
    // The label is centred on its position at the origin, so a size of 20 reaches 10 to each side.
    EXPECT_EQ(r.worldRect, (Rect{{-10, -10}, {20, 20}}));
}

TEST_F(Headless, AnArmatureSkinsShadowSwitchReachesTheBackend) {
    auto shaded = sprite("shaded", 0, 0, 10);
    shaded->setEnableShadow(true);
    scene->addChild(shaded);
    // The plain sprite is drawn right after the shaded one, so a flag carried over from the record
    // before would show here.
    scene->addChild(sprite("plain", 20, 0, 10));
    director().drawFrame(renderer);
    ASSERT_EQ(renderer.records().size(), 2U);
    EXPECT_TRUE(renderer.records()[0].shadow);
    EXPECT_FALSE(renderer.records()[1].shadow);
}

TEST_F(Headless, DrawsOutsideAClipAreMarkedClippedOut) {
    auto stencil = sprite("stencil", 0, 0, 100);
    auto clip = ClippingNode::create(stencil);
    clip->addChild(sprite("inside", 10, 10, 10));
    clip->addChild(sprite("outside", 200, 200, 10));
    scene->addChild(clip);
    director().drawFrame(renderer);
    // The stencil leaves no record. A draw outside it is marked and not dropped: "outside" at
    // (200, 200) misses the 100 x 100 stencil and is still the second record.
    ASSERT_EQ(renderer.records().size(), 2U);
    EXPECT_FALSE(renderer.records()[0].clippedOut);
    EXPECT_TRUE(renderer.records()[1].clippedOut);
    EXPECT_EQ(renderer.records()[1].clipDepth, 1U);
    EXPECT_EQ(renderer.lastFrame().clippedOut, 1U);
}

// The hand-made font of the engine's tests: "A" (6 x 8 at offset 1, 2; advance 8) and "B"
// (6 x 8 at offset 0, 2; source x 8), kerned by -1; lines 12 high.
class HeadlessBitmapLabel : public Headless {
protected:
    // The base fixture is set up first and torn down last. Fonts are dropped here as well as
    // afterwards, so that tiny.fnt is loaded through the search path just set and not taken from
    // an earlier test.
    void SetUp() override {
        Headless::SetUp();
        host::fileUtils().setSearchPaths({IC_ENGINE_TEST_DATA "/"});
        bitmapFonts().removeAll();
    }
    void TearDown() override {
        bitmapFonts().removeAll();
        textureCache().removeAllTextures();
        host::fileUtils().reset();
        Headless::TearDown();
    }
};

TEST_F(HeadlessBitmapLabel, RecordsTheLabelThenEachGlyphWithItsPlaceInThePage) {
    auto label = Label::createWithBMFont("A B\nx", "fonts/tiny.fnt");
    label->setAnchorPoint({0, 0});
    label->setPosition(100, 50);
    label->setColor({255, 0, 0});
    label->setOpacity(128);
    scene->addChild(label);
    director().drawFrame(renderer);
    const auto& r = renderer.records();
    ASSERT_EQ(r.size(), 3U);
    EXPECT_EQ(r[0].kind, DrawKind::Label);
    // Two lines of 12 give the height of 24.
    EXPECT_EQ(r[0].worldRect, (Rect{{100, 50}, {19, 24}}));
    // The space and the missing "x" draw nothing; "x" still makes its line.
    EXPECT_EQ(r[1].kind, DrawKind::Glyph);
    EXPECT_EQ(r[1].codePoint, U'A');
    // y counts upwards: the label's top is at 50 + 24 = 74, and taking off the offset of 2 and the
    // glyph height of 8 leaves 64. x is 100 plus the offset of 1.
    EXPECT_EQ(r[1].worldRect, (Rect{{101, 64}, {6, 8}}));
    EXPECT_EQ(r[1].source, (Rect{{0, 0}, {6, 8}}));
    EXPECT_EQ(r[2].codePoint, U'B');
    // After "A" and the space the pen stands at 12, and "B" has no x offset, so x is 100 + 12.
    EXPECT_EQ(r[2].worldRect, (Rect{{112, 64}, {6, 8}}));
    EXPECT_EQ(r[2].source, (Rect{{8, 0}, {6, 8}}));
    EXPECT_EQ(r[2].page, 0);
    EXPECT_EQ(r[2].color, (Color3{255, 0, 0}));
    EXPECT_DOUBLE_EQ(r[2].opacity, 128);
    EXPECT_EQ(r[2].node, label.get());
}

TEST_F(HeadlessBitmapLabel, GlyphsOutsideAClipAreClippedOutOneByOne) {
    auto clip = ClippingNode::create(sprite("stencil", 0, 0, 10));
    auto label = Label::createWithBMFont("AAAA", "fonts/tiny.fnt");
    label->setAnchorPoint({0, 0});
    clip->addChild(label);
    scene->addChild(clip);
    director().drawFrame(renderer);
    std::vector<bool> out;
    for (const auto& r : renderer.records()) {
        out.push_back(r.clippedOut);
    }
    // Glyphs at x 1, 9, 17 and 25: the first two reach the stencil's 10 x 10.
    EXPECT_EQ(out, (std::vector<bool>{false, false, false, true, true}));
}

TEST_F(Headless, AFrameAllocatesNothingOnceWarmWhetherIdleOrAnimating) {
    for (int i = 0; i < 200; ++i) {
        auto s = sprite("s", i, i, 10);
        scene->addChild(s);
        if (i % 2 == 0) {
            // Each round takes one second, half of it to the right and half back. The 120 frames
            // counted below therefore cover two full rounds, including the change from one move to
            // the next and the restart of the sequence.
            s->runAction(repeatForever(sequence(moveBy(0.5, {10, 0}), moveBy(0.5, {-10, 0}))));
        }
    }
    scene->addChild(Label::create("idle", "", 20));
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            director().step(1.0 / 60);
            director().drawFrame(renderer);
        }
    };
    // The first frames may allocate while buffers grow to the size of this scene, so they are
    // drawn before counting starts.
    frames(3);
    std::size_t before = test::allocationCount();
    // The counter sees what the engine allocates.
    scene->addChild(sprite("late", 0, 0, 1));
    // Without this check, a counter that sees nothing would let the zeros below pass. The added
    // sprite also makes the frame larger, so more warm-up frames follow and the count is taken
    // anew.
    ASSERT_GT(test::allocationCount(), before);
    frames(3);
    before = test::allocationCount();
    frames(120);
    EXPECT_EQ(test::allocationCount() - before, 0U) << "with running actions";

    // Stopping the actions keeps all the sprites in the scene, so the idle frames draw as many
    // nodes as before. Three frames pass first, so that work left over from stopping is not
    // counted.
    for (const auto& child : scene->children()) {
        child->stopAllActions();
    }
    frames(3);
    before = test::allocationCount();
    frames(120);
    EXPECT_EQ(test::allocationCount() - before, 0U) << "idle";
}

} // namespace
