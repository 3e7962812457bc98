// One offscreen frame (software renderer, 960 x 640) of a page of 40 round avatars: each a
// picture cut by a circle stencil at threshold 0.5, plain or inverted.

#include "platform/engine/ClippingNode.h"
#include "platform/engine/Director.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TextureCache.h"
#include "platform/host/files/FileUtils.h"
#include "platform/render/sdl/SdlRenderer.h"
#include "platform/render/sdl/SdlTargets.h"
#include "platform/render/sdl/TtfFonts.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

constexpr int kWidth = 960;
constexpr int kHeight = 640;
// Eight columns of 120 and five rows of 128 fill the 960 x 640 frame exactly, so a change to
// either count also needs new spacing in buildPage.
constexpr int kColumns = 8;
constexpr int kRows = 5;

// Starts from an empty director and texture cache, so the plain and the inverted run build the
// same page from the same state.
void buildPage(bool inverted) {
    director().reset();
    textureCache().removeAllTextures();
    host::fileUtils().setResourceRoot(IC_BENCH_ART);
    director().setFrameSize({kWidth, kHeight});
    // The design size equals the frame size, so one unit of a position is one pixel.
    director().setDesignResolution({kWidth, kHeight}, ResolutionPolicy::ExactFit);
    auto scene = std::make_shared<Scene>();
    for (int i = 0; i < kColumns * kRows; ++i) {
        auto avatar = ClippingNode::create(Sprite::create("circle.png"));
        avatar->stencil()->setScale(1.5);
        avatar->setAlphaThreshold(0.5);
        avatar->setInverted(inverted);
        // Each avatar sits at the centre of its cell, half a cell (60, 64) in from the edge. The
        // row uses integer division: i = 39 gives column 7 and row 4, so (900, 576).
        avatar->setPosition(60 + 120.0 * (i % kColumns), 64 + 128.0 * (i / kColumns));
        auto picture = Sprite::create("checker.png");
        picture->setScale(5);
        avatar->addChild(std::move(picture));
        scene->addChild(std::move(avatar));
    }
    director().runWithScene(scene);
    // The only step the scene gets: the timed loop just draws, so no update work enters the frame
    // time.
    director().step(0);
}

void avatarPage(benchmark::State& state) {
    buildPage(state.range(0) != 0);
    render::TtfFonts fonts;
    render::OffscreenTarget target(kWidth, kHeight);
    render::SdlRenderer renderer(target.renderer(), fonts);
    // The first frame loads the images and makes the layers.
    director().drawFrame(renderer);
    for (auto _ : state) {
        director().drawFrame(renderer);
    }
    // Scene and textures are dropped while the renderer and its target, locals of this function,
    // still exist.
    director().reset();
    textureCache().removeAllTextures();
}
BENCHMARK(avatarPage)->ArgName("inverted")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
