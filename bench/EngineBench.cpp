// One engine frame: step plus headless draw of a scene of 2,000 nodes, with and without
// running actions. The allocation counter shows what a frame allocates.

#include "platform/engine/ActionComposite.h"
#include "platform/engine/ActionTweens.h"
#include "platform/engine/Director.h"
#include "platform/engine/Sprite.h"
#include "platform/render/headless/HeadlessRenderer.h"
#include "support/allocations/AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

constexpr int kPanels = 40;
constexpr int kSpritesPerPanel = 49;

// 40 panels of 49 sprites each, plus the panels themselves and the scene: 2,001 nodes.
void buildScene(bool animated) {
    // Drops what an earlier benchmark left in the director, so the node count and the draws belong
    // to this scene alone.
    director().reset();
    auto scene = std::make_shared<Scene>();
    for (int p = 0; p < kPanels; ++p) {
        auto panel = std::make_shared<Node>();
        panel->setPosition(16.0 * p, 0);
        panel->setCascadeOpacityEnabled(true);
        for (int i = 0; i < kSpritesPerPanel; ++i) {
            auto sprite = Sprite::create();
            sprite->setContentSize({16, 16});
            // 49 sprites 23 apart reach from 0 to 1104. Being 16 wide, like the panel spacing,
            // neighbouring columns touch without overlapping.
            sprite->setPosition(0, 23.0 * i);
            if (animated) {
                // Both sequences last one second and end where they began: 8 right then 8 left,
                // down to opacity 100 then back to 255. The endless repeat therefore neither
                // drifts nor fades out, and the load stays the same however many frames run.
                sprite->runAction(repeatForever(spawn(sequence(moveBy(0.5, {8, 0}), moveBy(0.5, {-8, 0})),
                                                      sequence(fadeTo(0.5, 100), fadeTo(0.5, 255)))));
            }
            // The z-orders cycle through 0, 1, 2, so the order in which sprites are added is not
            // their z-order.
            panel->addChild(std::move(sprite), i % 3);
        }
        scene->addChild(std::move(panel));
    }
    director().runWithScene(scene);
}

void frames(benchmark::State& state, bool animated) {
    buildScene(animated);
    render::HeadlessRenderer renderer;
    renderer.setRecording(false);
    // Ten untimed frames let the scene start and first-use allocations happen before the counter
    // is read. Without them, that one-time cost would be spread over the iterations and raise the
    // figure for a frame.
    for (int i = 0; i < 10; ++i) {
        director().step(1.0 / 60);
        director().drawFrame(renderer);
    }
    const std::size_t before = test::allocationCount();
    for (auto _ : state) {
        director().step(1.0 / 60);
        director().drawFrame(renderer);
    }
    const auto iterations = static_cast<double>(state.iterations());
    // The growth of the counter since the warm-up, divided by the frames timed: 3,000 allocations
    // over 1,500 frames would show as 2. It is read before the reset below, so tearing down the
    // scene is not counted.
    state.counters["allocs_per_frame"] = static_cast<double>(test::allocationCount() - before) / iterations;
    // Taken from the last frame alone, not averaged.
    state.counters["draws"] = static_cast<double>(renderer.lastFrame().draws);
    director().reset();
}

void BM_EngineFrame2000Animated(benchmark::State& state) {
    frames(state, true);
}
void BM_EngineFrame2000Idle(benchmark::State& state) {
    frames(state, false);
}

BENCHMARK(BM_EngineFrame2000Animated)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineFrame2000Idle)->Unit(benchmark::kMicrosecond);

} // namespace
