#include "ImageCompare.h"
#include "ReferenceScene.h"
#include "platform/engine/BitmapFont.h"
#include "platform/engine/Director.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextMetrics.h"
#include "platform/engine/TextureCache.h"
#include "platform/host/files/FileUtils.h"
#include "platform/render/sdl/SdlRenderer.h"
#include "platform/render/sdl/SdlTargets.h"
#include "platform/render/sdl/TtfFonts.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

const std::filesystem::path kDataDir = IC_TEST_DATA;

class OffscreenFrame : public ::testing::Test {
protected:
    void SetUp() override {
        engine::director().reset();
        host::fileUtils().setResourceRoot(kDataDir.string());
        // The generated bitmap fonts are in the build's resource folder.
        host::fileUtils().setSearchPaths({IC_TEST_DATA "/", IC_RESOURCE_ROOT "/"});
        engine::bitmapFonts().removeAll();
        host::fileUtils().setWritablePath(out.path().string());
        engine::textureCache().removeAllTextures();
        ASSERT_TRUE(fonts.ready());
        engine::setTextMeasurer(&measurer);
    }
    void TearDown() override {
        engine::setTextMeasurer(nullptr);
        engine::director().reset();
        engine::textureCache().removeAllTextures();
        engine::bitmapFonts().removeAll();
        host::fileUtils().reset();
    }

    // Draws the running scene offscreen and compares it with the reference image of that name.
    void expectLikeReference(const engine::ScenePtr& scene, const std::string& referenceName) {
        ASSERT_TRUE(scene);
        engine::director().runWithScene(scene);
        engine::director().step(0);

        render::OffscreenTarget target(test::kReferenceWidth, test::kReferenceHeight);
        ASSERT_NE(target.renderer(), nullptr);
        render::SdlRenderer renderer(target.renderer(), fonts);
        engine::director().drawFrame(renderer);
        const std::string shot = (out.path() / referenceName).string();
        ASSERT_TRUE(render::savePng(target.renderer(), shot));

        const std::filesystem::path reference = kDataDir / referenceName;
        // IC_UPDATE_REFERENCE=1 writes the reference anew after a deliberate change of drawing.
        if (std::getenv("IC_UPDATE_REFERENCE") != nullptr) {
            std::filesystem::copy_file(shot, reference, std::filesystem::copy_options::overwrite_existing);
        }
        const test::ImageDifference d = test::compareImages(shot, reference.string());
        EXPECT_TRUE(d.loaded && d.sameSize) << reference;
        EXPECT_LE(d.share, test::kDifferentShare) << "the frame differs from " << reference;
        if (HasFailure()) {
            const auto kept =
                std::filesystem::temp_directory_path() / std::string("offscreen-").append(referenceName);
            std::filesystem::copy_file(shot, kept, std::filesystem::copy_options::overwrite_existing);
            ADD_FAILURE() << "the frame drawn is kept as " << kept;
        }
    }

    test::TempDir out;
    render::TtfFonts fonts;
    render::TtfTextMeasurer measurer{fonts};
};

TEST_F(OffscreenFrame, ASmallLayoutDrawsLikeTheReferenceImage) {
    expectLikeReference(test::makeReferenceScene(), "reference.png");
}

TEST_F(OffscreenFrame, BitmapFontsAndShapedClipsDrawLikeTheirReferenceImage) {
    expectLikeReference(test::makeShapesScene(), "shapes_reference.png");
}

// A picture many times the output (the hub's world disc) is cut to the output before it is
// drawn; what shows must be the same part of the picture, flipped or not.
TEST_F(OffscreenFrame, APictureLargerThanTheOutputShowsTheRightPart) {
    constexpr int kSide = 100;
    struct Case {
        engine::Vec2 centre;
        double scale;
        bool flipX;
        // The colours of the checker (cells of 4 pixels) seen at (25, 25) and (75, 75) from
        // the top left.
        Uint32 topLeft;
        Uint32 bottomRight;
    };
    constexpr Uint32 kWhite = 0xFFFFFFFF;
    constexpr Uint32 kGreen = 0xFF28B43C;
    constexpr Uint32 kRed = 0xFFDC2828;
    const Case cases[] = {
        // The four cells round the middle, a cell larger than the output.
        {{50, 50}, 100, false, kRed, kRed},
        {{50, 50}, 100, true, kGreen, kGreen},
        // The middle near the bottom right, at 40 pixels a cell: the first cell, then the
        // one before the middle.
        {{90, 10}, 10, false, kWhite, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.centre.x);
        engine::director().reset();
        engine::director().setFrameSize({kSide, kSide});
        engine::director().setDesignResolution({kSide, kSide}, engine::ResolutionPolicy::ExactFit);
        auto scene = std::make_shared<engine::Scene>();
        auto picture = engine::Sprite::create("art/checker.png");
        picture->setScale(c.scale);
        picture->setFlippedX(c.flipX);
        picture->setPosition(c.centre);
        scene->addChild(picture);
        engine::director().runWithScene(scene);
        engine::director().step(0);
        render::OffscreenTarget target(kSide, kSide);
        ASSERT_NE(target.renderer(), nullptr);
        render::SdlRenderer renderer(target.renderer(), fonts);
        engine::director().drawFrame(renderer);
        const auto pixel = [&](int x, int y) {
            Uint32 value = 0;
            const SDL_Rect at{x, y, 1, 1};
            SDL_RenderReadPixels(target.renderer(), &at, SDL_PIXELFORMAT_ARGB8888, &value, 4);
            return value;
        };
        EXPECT_EQ(pixel(25, 25), c.topLeft);
        EXPECT_EQ(pixel(75, 75), c.bottomRight);
    }
}

} // namespace
