/*
 * Follows images from bytes on disk to what a sprite shows: header parsing, the texture cache,
 * sprite frames from atlas descriptors, and frame animation. Each test writes small files into the
 * fixture's temporary packed or writable folder and then loads them through Sprite or the caches.
 * The caches are shared between tests, so the checks on cache size and log lines rely on the
 * fixture emptying them around each test. Texture serials tell a fresh load from a cached one.
 */
#include "platform/engine/Sprite.h"

#include "ResourceFixture.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/Animation.h"
#include "platform/engine/ImageSize.h"
#include "platform/engine/SpriteFrameCache.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using test::ResourceTest;

TEST_F(ResourceTest, ImageSizesComeFromTheHeaderAlone) {
    EXPECT_EQ(readImageSize(png(640, 1136)), (Size{640, 1136}));
    EXPECT_EQ(readImageSize(jpeg(100, 80)), (Size{100, 80}));
    // In order: no bytes, another format, a zero width, a PNG cut after its width but before its
    // height, and a JPEG cut right after the frame header's marker. Each must give no size rather
    // than a partial or zero one.
    for (const std::string& bad : {std::string(), std::string("GIF89a"), png(0, 5), png(7, 7).substr(0, 20),
                                   jpeg(9, 9).substr(0, 12)}) {
        EXPECT_EQ(readImageSize(bad), std::nullopt);
    }
}

TEST_F(ResourceTest, AMissingImageGivesAPlaceholderAndALogLineAndLoadsOnceItExists) {
    test::LogCapture log;
    auto sprite = Sprite::create("res/UI/none.png");
    EXPECT_TRUE(sprite->isPlaceholder());
    EXPECT_EQ(sprite->contentSize(), (Size{64, 64}));
    EXPECT_TRUE(log.contains("image not found: res/UI/none.png"));

    write(packed / "res/UI/bad.png", "not an image");
    EXPECT_TRUE(Sprite::create("res/UI/bad.png")->isPlaceholder());
    EXPECT_TRUE(log.contains("image not readable"));

    // An earlier miss must not stick: the same name loads normally as soon as the file exists.
    write(packed / "res/UI/none.png", png(30, 40));
    auto later = Sprite::create("res/UI/none.png");
    EXPECT_FALSE(later->isPlaceholder());
    EXPECT_EQ(later->contentSize(), (Size{30, 40}));
}

TEST_F(ResourceTest, EachMissingResourceIsLoggedOnceHoweverOftenItIsAskedFor) {
    test::LogCapture log;
    write(packed / "res/UI/atlas.plist", "not an atlas");
    // Three rounds of five requests make fifteen misses but only five lines, in the order of first
    // asking. The whole list is compared, so a single repeat would fail the test. Without this
    // limit, a lookup made every frame would flood the log.
    for (int frame = 0; frame < 3; ++frame) {
        Sprite::create("res/UI/none.png");
        Sprite::create("res/UI/other.png");
        Sprite::createWithSpriteFrameName("img_none.png");
        spriteFrameCache().addSpriteFramesWithFile("res/UI/missing.plist");
        spriteFrameCache().addSpriteFramesWithFile("res/UI/atlas.plist");
    }
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"image not found: res/UI/none.png",
                                                     "image not found: res/UI/other.png",
                                                     "sprite frame not found: img_none.png",
                                                     "sprite atlas not found: res/UI/missing.plist",
                                                     "sprite atlas does not parse: res/UI/atlas.plist"}));
}

TEST_F(ResourceTest, AnAvatarRewrittenOnDiskShowsAnewAfterRemoveByKey) {
    write(writable / "icon.jpg", jpeg(100, 100));
    const std::string path = host::fileUtils().writablePath() + "icon.jpg";
    auto before = Sprite::create(path);
    write(writable / "icon.jpg", jpeg(120, 90));
    // Cached: the old picture still shows.
    EXPECT_EQ(Sprite::create(path)->texture(), before->texture());
    // The cache goes by key and does not notice that the file changed, so whoever rewrites a
    // picture has to drop its key before loading it again.
    textureCache().removeTextureForKey(path);
    auto after = Sprite::create(path);
    EXPECT_EQ(after->contentSize(), (Size{120, 90}));
    // The first sprite still holds its old texture, so both serials can be read. Different ones
    // prove a second load, not the old texture altered in place.
    EXPECT_NE(after->texture()->serial, before->texture()->serial);
}

TEST_F(ResourceTest, AFileOnTheIgnoreListIsNeverServedFromTheCache) {
    write(writable / "icon.jpg", jpeg(100, 100));
    write(writable / "res/other.png", png(8, 8));
    const std::string path = host::fileUtils().writablePath() + "icon.jpg";
    auto cached = Sprite::create(path)->texture();
    // The texture is already cached at this point, yet the lookup must stop returning it. The list
    // holds the bare file name while the lookup uses the full path, and the two still have to
    // match.
    host::resourceDict().addIgnoreFile("icon.jpg");
    EXPECT_EQ(textureCache().textureForKey(path), nullptr);
    write(writable / "icon.jpg", jpeg(120, 90));
    auto rewritten = textureCache().addImage("icon.jpg");
    EXPECT_EQ(rewritten->size, (Size{120, 90}));
    EXPECT_NE(rewritten->serial, cached->serial);
    // Read anew each time, and never kept.
    EXPECT_NE(textureCache().addImage(path)->serial, rewritten->serial);
    EXPECT_EQ(textureCache().textureForKey(path), nullptr);
    // Other files stay cached.
    EXPECT_EQ(textureCache().addImage("res/other.png"), textureCache().addImage("res/other.png"));
}

TEST_F(ResourceTest, RemoveUnusedKeepsTexturesThatSomethingShows) {
    write(packed / "res/a.png", png(1, 1));
    write(packed / "res/b.png", png(2, 2));
    auto shown = Sprite::create("res/a.png");
    // This sprite is a temporary that dies at the end of the statement, so from then on only the
    // cache holds b.png. That makes it unused, while a.png is kept by the sprite above.
    Sprite::create("res/b.png");
    EXPECT_EQ(textureCache().size(), 2U);
    textureCache().removeUnusedTextures();
    EXPECT_EQ(textureCache().size(), 1U);
    EXPECT_NE(textureCache().textureForKey("res/a.png"), nullptr);
}

TEST_F(ResourceTest, SpriteFramesComeFromAtlasDescriptorsAndGoWithThem) {
    // The descriptor names its texture without a folder, and the image lies beside the descriptor
    // in res/UI. The 256 by 256 size checked below shows that it was found there.
    write(packed / "res/UI/ui_alert.png", png(256, 256));
    write(packed / "res/UI/ui_alert1.plist", R"({"texture": "ui_alert.png", "frames": [
        {"name": "btn_ok.png", "x": 10, "y": 20, "w": 100, "h": 40, "sourceW": 104, "sourceH": 44},
        {"name": "img_bg.png", "x": 0, "y": 100, "w": 50, "h": 50}]})");
    ASSERT_TRUE(spriteFrameCache().addSpriteFramesWithFile("res/UI/ui_alert1.plist"));
    auto ok = Sprite::createWithSpriteFrameName("btn_ok.png");
    EXPECT_FALSE(ok->isPlaceholder());
    // The content size is the source size, 104 by 44, while the texture rectangle is the smaller
    // 100 by 40 area inside the atlas. Layout therefore does not depend on how the picture was
    // packed.
    EXPECT_EQ(ok->contentSize(), (Size{104, 44}));
    EXPECT_EQ(ok->textureRect(), (Rect{{10, 20}, {100, 40}}));
    EXPECT_EQ(ok->texture()->size, (Size{256, 256}));

    spriteFrameCache().removeSpriteFramesFromFile("res/UI/ui_alert1.plist");
    EXPECT_EQ(spriteFrameCache().spriteFrameByName("img_bg.png"), nullptr);
    test::LogCapture log;
    EXPECT_TRUE(Sprite::createWithSpriteFrameName("img_bg.png")->isPlaceholder());
    EXPECT_TRUE(log.contains("sprite frame not found: img_bg.png"));

    write(packed / "res/UI/broken.plist", "{\"frames\": ");
    EXPECT_FALSE(spriteFrameCache().addSpriteFramesWithFile("res/UI/broken.plist"));
    EXPECT_FALSE(spriteFrameCache().addSpriteFramesWithFile("res/UI/absent.plist"));
    EXPECT_TRUE(log.contains("does not parse"));
    EXPECT_TRUE(log.contains("not found"));
}

TEST_F(ResourceTest, AtlasFieldsOfTheWrongTypeTakeTheirDefaults) {
    // The texture is a number and the rotated flag a string, and x and y are left out. The load
    // still succeeds: the flag falls back to false and the valid width and height are kept.
    write(packed / "res/odd.plist",
          R"({"texture": 5, "frames": [{"name": "a", "w": 4, "h": 4, "rotated": "yes"}]})");
    ASSERT_TRUE(spriteFrameCache().addSpriteFramesWithFile("res/odd.plist"));
    SpriteFramePtr frame = spriteFrameCache().spriteFrameByName("a");
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->rotated);
    EXPECT_EQ(frame->rect.size, (Size{4, 4}));
}

TEST_F(ResourceTest, AFrameAnimationShowsEachFrameForItsDelay) {
    write(packed / "res/fx.png", png(64, 32));
    write(packed / "res/fx.plist", R"({"texture": "fx.png", "frames": [
        {"name": "fx01.png", "w": 10, "h": 10}, {"name": "fx02.png", "w": 20, "h": 20},
        {"name": "fx03.png", "w": 30, "h": 30}]})");
    ASSERT_TRUE(spriteFrameCache().addSpriteFramesWithFile("res/fx.plist"));
    Animation animation;
    for (const char* name : {"fx01.png", "fx02.png", "fx03.png"}) {
        // The frames are looked up by name, so the descriptor has to be loaded first.
        animation.frames.push_back(spriteFrameCache().spriteFrameByName(name));
    }
    animation.delayPerUnit = 0.1;
    auto sprite = Sprite::create();
    scene->addChild(sprite);
    sprite->runAction(animate(animation));
    std::vector<double> widths;
    for (int i = 0; i < 4; ++i) {
        step(0.1);
        widths.push_back(sprite->contentSize().width);
    }
    // The first frame covers the time from 0 to 0.1, so the first step already lands on the
    // second, 20 wide. The third follows at 0.2. At 0.3 the action ends and its last frame stays,
    // which is why the fourth step still reads 30.
    EXPECT_EQ(widths, (std::vector<double>{20, 30, 30, 30}));
    EXPECT_EQ(sprite->numberOfRunningActions(), 0U);
}

} // namespace
