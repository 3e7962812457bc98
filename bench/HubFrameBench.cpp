// One offscreen frame (SDL2's software renderer, 640 x 1136) of the hub's layout with the
// generated pictures: the world disc and sky, the buildings and their signs, the player's
// panel with its digit atlases and bars, the menu buttons.

#include "platform/engine/Director.h"
#include "platform/engine/SpriteFrameCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/host/files/FileUtils.h"
#include "platform/render/sdl/SdlRenderer.h"
#include "platform/render/sdl/SdlTargets.h"
#include "platform/render/sdl/TtfFonts.h"
#include "platform/ui/LayoutFile.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 1136;

void BM_HubFrameWithPictures(benchmark::State& state) {
    engine::director().reset();
    engine::textureCache().removeAllTextures();
    host::fileUtils().setResourceRoot(IC_BENCH_RESOURCES);
    engine::director().setFrameSize({kWidth, kHeight});
    engine::director().setDesignResolution({kWidth, kHeight}, engine::ResolutionPolicy::ExactFit);
    ui::LoadedLayout hub = ui::loadLayout("res/UI/ui_mainscene.json");
    if (hub.root == nullptr) {
        state.SkipWithError("the hub's layout is missing");
        return;
    }
    auto scene = std::make_shared<engine::Scene>();
    scene->addChild(hub.root);
    engine::director().runWithScene(scene);
    engine::director().step(0);
    render::TtfFonts fonts;
    render::OffscreenTarget target(kWidth, kHeight);
    render::SdlRenderer renderer(target.renderer(), fonts);
    // The first frame loads the pictures into textures.
    engine::director().drawFrame(renderer);
    for (auto _ : state) {
        engine::director().drawFrame(renderer);
    }
    engine::director().reset();
    engine::textureCache().removeAllTextures();
}
BENCHMARK(BM_HubFrameWithPictures)->Unit(benchmark::kMicrosecond);

} // namespace
