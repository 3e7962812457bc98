// The partner list over 500 partners, headless: building it, sorting the record, turning a
// page, and frames while it scrolls. Each row fill is the real one (icon, name, grade, level,
// boxes, the controls bound). The allocation counter shows what a page turn costs once the
// rows are built, and `rows_built` that a page builds only the rows it shows.

#include "client/units/herobag/HeroBag.h"
#include "client/user/ClientUser.h"
#include "common/dataLoader/DataLoader.h"
#include "common/logic/config/GameData.h"
#include "common/logic/config/LoadConfigs.h"
#include "common/logic/define/Constants.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"
#include "platform/host/files/FileUtils.h"
#include "platform/render/headless/HeadlessRenderer.h"
#include "support/allocations/AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace {

constexpr engine::Size kView{620, 800};
constexpr double kFrame = 1.0 / 60;
constexpr int kPartners = 500;

// The engine, the tables and a record of 500 partners of every hero row in turn, six of
// them in the line-up.
engine::Scene& setUp() {
    engine::director().reset();
    engine::director().setFrameSize({640, 1136});
    host::FileUtils& files = host::fileUtils();
    files.setResourceRoot(IC_RESOURCE_ROOT);
    files.initSearchPath();
    static const bool loaded = loadConfigs(fileConfigLoader(IC_RESOURCE_ROOT));
    benchmark::DoNotOptimize(loaded);
    auto scene = std::make_shared<engine::Scene>();
    engine::director().runWithScene(scene);
    engine::director().step(0);
    resetUser();
    std::vector<int> types;
    for (const HeroRow& row : g_heroConfig) {
        if (!isLeadHero(row.id)) {
            types.push_back(row.id);
        }
    }
    HeroBagMsg bag;
    for (int i = 0; i < kPartners; ++i) {
        HeroMsg& hero = *bag.add_heros();
        hero.set_id(i + 1);
        hero.set_type(i == 0 ? VAR_LEAD_HERO[0] : types[static_cast<std::size_t>(i) % types.size()]);
        hero.set_postion(i < 6 ? i + 1 : VAR_Postion_InBag);
        hero.set_level(1 + i % 60);
    }
    g_User.updateHeroInfo(bag);
    return *scene;
}

std::shared_ptr<clsHeroBag> makeBag(engine::Scene& scene) {
    auto bag = clsHeroBag::create(kView);
    scene.addChild(bag);
    bag->setSortType(kHeroBagSortTypePosition);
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

void tearDown() {
    engine::director().reset();
    resetUser();
}

// The list made, the record sorted, and the first page shown.
void BM_HeroBagBuild500(benchmark::State& state) {
    engine::Scene& scene = setUp();
    for (auto _ : state) {
        auto bag = makeBag(scene);
        benchmark::DoNotOptimize(bag.get());
        scene.removeChild(*bag);
    }
    tearDown();
}
BENCHMARK(BM_HeroBagBuild500)->Unit(benchmark::kMillisecond);

// The Position sort of the record's 500 partners, from the record's own order.
void BM_HeroBagSort500(benchmark::State& state) {
    engine::Scene& scene = setUp();
    auto bag = makeBag(scene);
    const std::vector<const OwnedHero*> unsorted = *g_User.herosArray;
    for (auto _ : state) {
        state.PauseTiming();
        *g_User.herosArray = unsorted;
        state.ResumeTiming();
        bag->setSortType(kHeroBagSortTypePosition, 7);
    }
    tearDown();
}
BENCHMARK(BM_HeroBagSort500)->Unit(benchmark::kMicrosecond);

// One page turn of a warm list (every row built) and the frame that draws it; the list runs
// through its 50 pages and starts again.
void BM_HeroBagPageTurn(benchmark::State& state) {
    engine::Scene& scene = setUp();
    auto bag = makeBag(scene);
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
    tearDown();
}
BENCHMARK(BM_HeroBagPageTurn)->Unit(benchmark::kMicrosecond);

// A frame while a full page scrolls under the slider.
void BM_HeroBagScrollFrame(benchmark::State& state) {
    engine::Scene& scene = setUp();
    auto bag = makeBag(scene);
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
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    tearDown();
}
BENCHMARK(BM_HeroBagScrollFrame)->Unit(benchmark::kMicrosecond);

} // namespace
