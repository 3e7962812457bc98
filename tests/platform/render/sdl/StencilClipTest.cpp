// What a sprite stencil lets through on the software renderer, probed pixel by pixel.

#include "platform/engine/ClippingNode.h"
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

constexpr int kSize = 100;
constexpr Uint32 kBlue = 0xFF0000FFu;
constexpr Uint32 kRed = 0xFFFF0000u;

struct StencilCase {
    const char* name;
    std::string image; // "art/circle.png": opaque to radius 24, fading out by 32
    double opacity;
    engine::Color3 color;
    bool inverted;
    // The pixels at the centre, in the stencil's corner (outside the circle) and outside its
    // rectangle.
    Uint32 centre;
    Uint32 corner;
    Uint32 outside;
};

void PrintTo(const StencilCase& c, std::ostream* os) {
    *os << c.name;
}

class StencilClip : public ::testing::TestWithParam<StencilCase> {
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

// Blue below, a red layer inside a clip at the middle cut by a 64 x 64 stencil.
TEST_P(StencilClip, ShowsWhatTheStencilImageLetsThrough) {
    const StencilCase& c = GetParam();
    auto scene = std::make_shared<engine::Scene>();
    scene->addChild(ui::ColorLayer::create({0, 0, 255}, 255));
    auto stencil = engine::Sprite::create(c.image);
    stencil->setContentSize({64, 64});
    stencil->setOpacity(c.opacity);
    stencil->setColor(c.color);
    auto clip = engine::ClippingNode::create(stencil);
    clip->setPosition(kSize / 2.0, kSize / 2.0);
    clip->setAlphaThreshold(0.5);
    clip->setInverted(c.inverted);
    auto red = ui::ColorLayer::create({255, 0, 0}, 255, {kSize, kSize});
    red->setPosition(-kSize / 2.0, -kSize / 2.0);
    clip->addChild(red);
    scene->addChild(clip);
    engine::director().runWithScene(scene);
    engine::director().step(0);

    render::OffscreenTarget target(kSize, kSize);
    ASSERT_NE(target.renderer(), nullptr);
    render::SdlRenderer renderer(target.renderer(), fonts);
    // The second frame draws from the cached mask.
    for (int frame = 0; frame < 2; ++frame) {
        engine::director().drawFrame(renderer);
        const auto pixel = [&](int x, int y) {
            Uint32 p = 0;
            const SDL_Rect at{x, y, 1, 1};
            SDL_RenderReadPixels(target.renderer(), &at, SDL_PIXELFORMAT_ARGB8888, &p, 4);
            return p;
        };
        EXPECT_EQ(pixel(50, 50), c.centre) << "frame " << frame;
        EXPECT_EQ(pixel(21, 21), c.corner) << "frame " << frame;
        EXPECT_EQ(pixel(10, 10), c.outside) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StencilClip,
    ::testing::Values(
        StencilCase{"Shape", "art/circle.png", 255, {255, 255, 255}, false, kRed, kBlue, kBlue},
        // A stencil is usually invisible or faint: only its image's alpha counts.
        StencilCase{"InvisibleStencil", "art/circle.png", 0, {255, 255, 255}, false, kRed, kBlue, kBlue},
        StencilCase{"FaintBlackStencil", "art/circle.png", 100, {0, 0, 0}, false, kRed, kBlue, kBlue},
        StencilCase{
            "InvertedInvisibleStencil", "art/circle.png", 0, {255, 255, 255}, true, kBlue, kRed, kRed},
        // Without an image to take the shape from, the shape is the stencil's rectangle.
        StencilCase{"MissingImage", "art/none.png", 255, {255, 255, 255}, false, kRed, kRed, kBlue},
        StencilCase{"InvertedMissingImage", "art/none.png", 0, {255, 255, 255}, true, kBlue, kBlue, kRed}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
