/*
 * Checks that the frame fingerprint follows what is drawn: equal for the same tree drawn twice,
 * different after each of the listed changes. build makes a small scene afresh, and frame draws it
 * through the director into the fingerprint and returns the value. One fingerprint object takes
 * all the frames, so its value has to start over with each draw.
 */
#include "platform/render/headless/FrameFingerprint.h"

#include "platform/engine/Director.h"
#include "platform/engine/Label.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace engine;

// A small screen: a sprite, a label, an atlas label; each change a player would see must change
// the fingerprint, a frame drawn again unchanged must not.
class FrameFingerprintTest : public ::testing::Test {
protected:
    void SetUp() override { build(); }
    void TearDown() override { director().reset(); }

    // The test calls this again before each change, so it resets the director and replaces all the
    // node pointers; whatever the last change did goes with the old tree.
    void build() {
        director().reset();
        scene = std::make_shared<Scene>();
        picture = Sprite::create();
        label = Label::create("1200", "", 24);
        cells = LabelAtlas::create("35", "res/numbers.png", 20, 30, '0');
        picture->setTexture(texture("res/a.png", 1));
        picture->setContentSize({40, 40});
        picture->setPosition(100, 100);
        scene->addChild(picture);
        scene->addChild(label);
        scene->addChild(cells);
        director().runWithScene(scene);
        // A step of zero time runs the director once before the first draw without moving any
        // clock on.
        director().step(0);
    }

    // The serial tells apart two textures under one key. The size stays 40 x 40, so a test that
    // swaps textures changes the key or the serial and nothing else.
    static TexturePtr texture(const std::string& key, std::uint64_t serial) {
        return std::make_shared<const Texture>(Texture{key, {40, 40}, false, serial});
    }
    std::uint64_t frame() {
        director().drawFrame(fingerprint);
        return fingerprint.value();
    }

    ScenePtr scene;
    SpritePtr picture;
    std::shared_ptr<Label> label;
    std::shared_ptr<LabelAtlas> cells;
    render::FrameFingerprint fingerprint;
};

TEST_F(FrameFingerprintTest, AStillFrameKeepsItsFingerprintAndEveryVisibleChangeAltersIt) {
    const std::uint64_t still = frame();
    EXPECT_EQ(frame(), still) << "the same tree drawn again";

    // The lambdas reach the nodes through the fixture and not through copied pointers, so they act
    // on the tree that the latest build made.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"moved",
         [&] {
             picture->setPosition(101, 100);
         }},
        {"scaled",
         [&] {
             picture->setScale(1.5);
         }},
        {"faded",
         [&] {
             picture->setOpacity(128);
         }},
        {"tinted",
         [&] {
             picture->setColor({255, 0, 0});
         }},
        {"hidden",
         [&] {
             picture->setVisible(false);
         }},
        {"flipped",
         [&] {
             picture->setFlippedX(true);
         }},
        {"another picture",
         [&] {
             picture->setTexture(texture("res/b.png", 2));
         }},
        {"the picture reloaded",
         [&] {
             // The key is the one from build, but the serial is 3 instead of 1, so hashing the key
             // alone would miss this change.
             picture->setTexture(texture("res/a.png", 3));
         }},
        {"new text",
         [&] {
             label->setString("1201");
         }},
        {"new font size",
         [&] {
             label->setFontSize(26);
         }},
        {"outlined",
         [&] {
             label->enableOutline({0, 0, 0}, 2);
         }},
        {"aligned",
         [&] {
             label->setAlignment(TextAlignment::Right);
         }},
        {"new cells",
         [&] {
             cells->setString("36");
         }},
        {"a node added",
         [&] {
             scene->addChild(Label::create("new"));
         }},
    };
    for (const auto& [name, change] : changes) {
        build();
        // The value is taken from the fresh tree for every case, so each change is measured alone
        // and two changes cannot hide each other.
        const std::uint64_t before = frame();
        change();
        EXPECT_NE(frame(), before) << name;
    }
}

} // namespace
