// The partner list over 500 partners, headless: building it, sorting the record, turning a
// page, and frames while it scrolls. Each row fill is the real one (icon, name, grade, level,
// boxes, the controls bound). The allocation counter shows what a page turn costs once the
// rows are built, and `rows_built` that a page builds only the rows it shows.

#include "bench/bagRuns/BagRuns.h"
#include "client/units/herobag/HeroBag.h"
#include "client/user/ClientUser.h"
#include "common/dataLoader/DataLoader.h"
#include "common/logic/config/GameData.h"
#include "common/logic/config/LoadConfigs.h"
#include "common/logic/define/Constants.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scene.h"

#include <benchmark/benchmark.h>

namespace {

constexpr engine::Size kView{620, 800};
constexpr int kPartners = 500;

// The engine, the tables and a record of 500 partners of every hero row in turn, six of
// them in the line-up.
engine::Scene& setUp() {
    engine::Scene& scene = startListScene();
    static const bool loaded = loadConfigs(fileConfigLoader(IC_RESOURCE_ROOT));
    benchmark::DoNotOptimize(loaded);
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
    return scene;
}

std::shared_ptr<clsHeroBag> makeBag(engine::Scene& scene) {
    auto bag = clsHeroBag::create(kView);
    scene.addChild(bag);
    bag->setSortType(kHeroBagSortTypePosition);
    bag->setPage(1);
    return bag;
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
    auto bag = makeBag(setUp());
    runPageTurns(state, *bag);
    tearDown();
}
BENCHMARK(BM_HeroBagPageTurn)->Unit(benchmark::kMicrosecond);

// A frame while a full page scrolls under the slider.
void BM_HeroBagScrollFrame(benchmark::State& state) {
    auto bag = makeBag(setUp());
    runScrollFrames(state, *bag);
    tearDown();
}
BENCHMARK(BM_HeroBagScrollFrame)->Unit(benchmark::kMicrosecond);

} // namespace
