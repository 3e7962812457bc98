#include "ImageCompare.h"
#include "ReferenceScene.h"
#include "platform/engine/BitmapFont.h"
#include "platform/engine/Director.h"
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

} // namespace
