// The paged list over 500 entries, headless: building it, turning a page, and frames while it
// scrolls. Rows are the partner row layout with a number and a bound button. The allocation
// counter shows what a page turn costs once the rows are built, and `rows_built` that a page
// builds only the rows it shows.

#include "client/units/bag/Bag.h"
#include "client/utils/Setters.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/host/files/FileUtils.h"
#include "platform/render/headless/HeadlessRenderer.h"
#include "support/allocations/AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace {

constexpr engine::Size kView{620, 800};
constexpr double kFrame = 1.0 / 60;

class NumberBag : public clsBagOf<int> {
public:
    explicit NumberBag(int entries) : entries_(entries) {}
    int taps = 0;

protected:
    void refreshContent() override {
        if (content.size() != static_cast<std::size_t>(entries_)) {
            content.resize(static_cast<std::size_t>(entries_));
            for (int i = 0; i < entries_; ++i) {
                content[static_cast<std::size_t>(i)] = i;
            }
        }
    }
    void updateItem(BagRow& row) override {
        if (const int* number = info(row)) {
            setNumberValue(row.content(), "lba_lev", *number);
        }
        row.bindButton("btn_xiulian1", [this](ui::Widget&) { ++taps; });
    }

private:
    int entries_;
};

void setUpEngine() {
    engine::director().reset();
    engine::director().setFrameSize({640, 1136});
    host::FileUtils& files = host::fileUtils();
    files.setResourceRoot(IC_RESOURCE_ROOT);
    files.initSearchPath();
}

std::shared_ptr<NumberBag> makeBag(engine::Scene& scene, int entries) {
    auto bag = std::make_shared<NumberBag>(entries);
    bag->initBase(kView);
    bag->initWithFile("res/UI/ui_list_card.json");
    scene.addChild(bag);
    bag->setPage(1);
    return bag;
}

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

// A list of 500 made, filled and shown with its first page.
void BM_BagBuild500(benchmark::State& state) {
    setUpEngine();
    auto scene = std::make_shared<engine::Scene>();
    engine::director().runWithScene(scene);
    engine::director().step(0);
    for (auto _ : state) {
        auto bag = makeBag(*scene, 500);
        benchmark::DoNotOptimize(bag.get());
        scene->removeChild(*bag);
    }
    engine::director().reset();
}
BENCHMARK(BM_BagBuild500)->Unit(benchmark::kMillisecond);

// One page turn of a warm list (every row built) and the frame that draws it; the list runs
// through its pages and starts again.
void BM_BagPageTurn(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    setUpEngine();
    auto scene = std::make_shared<engine::Scene>();
    engine::director().runWithScene(scene);
    engine::director().step(0);
    auto bag = makeBag(*scene, entries);
    render::HeadlessRenderer renderer;
    renderer.setRecording(false);
    bag->turnNextPage();
    frame(renderer);
    const std::size_t before = test::allocationCount();
    for (auto _ : state) {
        if (bag->currentPageIndex() == bag->maxPageNum()) {
            bag->setPage(1);
        } else {
            bag->turnNextPage();
        }
        frame(renderer);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["allocs_per_turn"] = static_cast<double>(test::allocationCount() - before) / iterations;
    state.counters["rows_built"] = builtRows(*bag);
    engine::director().reset();
}
BENCHMARK(BM_BagPageTurn)->Arg(20)->Arg(500)->Unit(benchmark::kMicrosecond);

// A frame while a full page scrolls under the slider and its rows run their entry.
void BM_BagScrollFrame(benchmark::State& state) {
    setUpEngine();
    auto scene = std::make_shared<engine::Scene>();
    engine::director().runWithScene(scene);
    engine::director().step(0);
    auto bag = makeBag(*scene, 500);
    render::HeadlessRenderer renderer;
    renderer.setRecording(false);
    frame(renderer);
    bool down = true;
    std::size_t allocations = 0;
    for (auto _ : state) {
        if (!bag->scrollview()->isAutoScrolling()) {
            state.PauseTiming();
            bag->scrollview()->scrollToPercentVertical(down ? 100 : 0, 1, true);
            down = !down;
            state.ResumeTiming();
        }
        const std::size_t before = test::allocationCount();
        frame(renderer);
        allocations += test::allocationCount() - before;
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / iterations;
    engine::director().reset();
}
BENCHMARK(BM_BagScrollFrame)->Unit(benchmark::kMicrosecond);

} // namespace
