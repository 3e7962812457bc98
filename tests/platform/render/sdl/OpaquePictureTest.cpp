// A picture without a transparent pixel is copied rather than blended when it is drawn at
// full opacity: faded, or with one transparent pixel, it still lets what lies below show.

#include "platform/engine/Director.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextureCache.h"
#include "platform/host/files/FileUtils.h"
#include "platform/render/sdl/SdlRenderer.h"
#include "platform/render/sdl/SdlTargets.h"
#include "platform/render/sdl/TtfFonts.h"
#include "platform/ui/ColorLayer.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

constexpr int kSize = 80;

struct OpaqueCase {
    const char* name;
    std::string image; // 8 x 8 green; "green_corner" has its top left texel transparent
    double opacity;
    // The pixels at the middle and at the top left corner of the stretched picture.
    Uint32 middle;
    Uint32 corner;
};

void PrintTo(const OpaqueCase& c, std::ostream* os) {
    *os << c.name;
}

class OpaquePicture : public ::testing::TestWithParam<OpaqueCase> {
protected:
    void SetUp() override {
        engine::director().reset();
        host::fileUtils().setResourceRoot(IC_TEST_DATA);
        engine::textureCache().removeAllTextures();
        const engine::Size size{kSize, kSize};
        engine::director().setFrameSize(size);
        engine::director().setDesignResolution(size, engine::ResolutionPolicy::ExactFit);
    }
    void TearDown() override {
        engine::director().reset();
        engine::textureCache().removeAllTextures();
        host::fileUtils().reset();
    }

    render::TtfFonts fonts;
};

// Blue below, the picture stretched to 64 x 64 at the middle.
TEST_P(OpaquePicture, LetsWhatLiesBelowShowWhereItIsNotOpaque) {
    const OpaqueCase& c = GetParam();
    auto scene = std::make_shared<engine::Scene>();
    scene->addChild(ui::ColorLayer::create({0, 0, 255}, 255));
    auto picture = engine::Sprite::create(c.image);
    picture->setScale(8);
    picture->setPosition(kSize / 2.0, kSize / 2.0);
    picture->setOpacity(c.opacity);
    scene->addChild(picture);
    engine::director().runWithScene(scene);
    engine::director().step(0);

    render::OffscreenTarget target(kSize, kSize);
    ASSERT_NE(target.renderer(), nullptr);
    render::SdlRenderer renderer(target.renderer(), fonts);
    // The second frame draws the picture already loaded.
    for (int frame = 0; frame < 2; ++frame) {
        engine::director().drawFrame(renderer);
        const auto pixel = [&](int x, int y) {
            Uint32 p = 0;
            const SDL_Rect at{x, y, 1, 1};
            SDL_RenderReadPixels(target.renderer(), &at, SDL_PIXELFORMAT_ARGB8888, &p, 4);
            return p;
        };
        EXPECT_EQ(pixel(kSize / 2, kSize / 2), c.middle) << "frame " << frame;
        EXPECT_EQ(pixel(12, 12), c.corner) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpaquePicture,
    ::testing::Values(OpaqueCase{"Opaque", "art/green.png", 255, 0xFF00FF00u, 0xFF00FF00u},
                      OpaqueCase{"OpaqueFaded", "art/green.png", 128, 0xFF00807Fu, 0xFF00807Fu},
                      OpaqueCase{"OneTransparentTexel", "art/green_corner.png", 255, 0xFF00FF00u,
                                 0xFF0000FFu}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
