/*
 * Prepares a headless scene and times two loops over a bag list supplied by the caller. Both loops
 * draw a frame before measuring, so first-time work stays out of the figures. Allocation counters
 * are differences of one running count, taken around the work to be measured.
 */
#include "bench/bagRuns/BagRuns.h"

#include "platform/engine/Director.h"
#include "platform/host/files/FileUtils.h"
#include "platform/render/headless/HeadlessRenderer.h"
#include "support/allocations/AllocationCounter.h"

namespace {

constexpr double kFrame = 1.0 / 60;

int builtRows(const clsBag& bag) {
    int built = 0;
    for (const BagRow& row : bag.uiItems()) {
        built += row.content() != nullptr ? 1 : 0;
    }
    return built;
}

void frame(render::HeadlessRenderer& renderer) {
    engine::director().step(kFrame);
    engine::director().drawFrame(renderer);
}

} // namespace

engine::Scene& startListScene() {
    engine::director().reset();
    engine::director().setFrameSize({640, 1136});
    host::FileUtils& files = host::fileUtils();
    files.setResourceRoot(IC_RESOURCE_ROOT);
    files.initSearchPath();
    auto scene = std::make_shared<engine::Scene>();
    engine::director().runWithScene(scene);
    engine::director().step(0);
    // The local shared pointer ends here, so the reference is valid only while the director holds
    // the scene.
    return *scene;
}

void runPageTurns(benchmark::State& state, clsBag& bag) {
    render::HeadlessRenderer renderer;
    renderer.setRecording(false);
    bag.turnNextPage();
    frame(renderer);
    const std::size_t before = test::allocationCount();
    for (auto _ : state) {
        // From the last page the turn is a jump back to page 1, and it counts as a turn like the
        // others.
        if (bag.currentPageIndex() == bag.maxPageNum()) {
            bag.setPage(1);
        } else {
            bag.turnNextPage();
        }
        frame(renderer);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["allocs_per_turn"] = static_cast<double>(test::allocationCount() - before) / iterations;
    state.counters["rows_built"] = builtRows(bag);
}

void runScrollFrames(benchmark::State& state, clsBag& bag) {
    render::HeadlessRenderer renderer;
    renderer.setRecording(false);
    frame(renderer);
    bool down = true;
    std::size_t allocations = 0;
    for (auto _ : state) {
        // Starting the next scroll is kept out of both figures: the clock is paused, and the
        // allocation count is read afterwards. That is why allocations are summed frame by frame
        // here and not taken once around the loop.
        if (!bag.scrollview()->isAutoScrolling()) {
            state.PauseTiming();
            bag.scrollview()->scrollToPercentVertical(down ? 100 : 0, 1, true);
            down = !down;
            state.ResumeTiming();
        }
        const std::size_t before = test::allocationCount();
        frame(renderer);
        allocations += test::allocationCount() - before;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
