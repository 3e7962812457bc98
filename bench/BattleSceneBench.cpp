// A six-against-six campaign battle (checkpoint 2100, fixed seed) presented headless at time
// scale 1: the cost of one frame of the battle scene while it fights (frame tick, card ticks,
// the queue drained, the 0.1 s battle tick, and drawing). When a battle ends a new one starts
// outside the timing.

#include "client/scene/battle/Battlescene.h"
#include "client/user/ClientUser.h"
#include "common/dataLoader/DataLoader.h"
#include "common/localRepository/LocalRepository.h"
#include "common/logic/battle/PvEBattle.h"
#include "common/logic/config/LoadConfigs.h"
#include "common/logic/define/Constants.h"
#include "platform/engine/Director.h"
#include "platform/host/files/FileUtils.h"
#include "platform/render/headless/HeadlessRenderer.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kCheckpoint = 2100;
constexpr double kSeed = 7;

// Partners of a level the six enemies hold off for a while.
std::shared_ptr<clsPvEBattle> sixAgainstSix() {
    BattlePlayer player;
    const int partners[] = {VAR_LEAD_HERO[0], 10100, 10200, 10300, 10400, 10500};
    for (int position = 1; position <= 6; ++position) {
        player.team.push_back(
            {.id = position, .type = partners[position - 1], .postion = position, .level = 20});
    }
    player.level = 20;
    player.checkpointRecords[kCheckpoint] = {};
    auto battle = std::make_shared<clsPvEBattle>();
    battle->C_init(kCheckpoint, kSeed, player);
    return battle;
}

class BenchScene : public clsBattlescene {
public:
    void doAppearance() override {
        for (auto& [cell, card] : battleObjects) {
            card->setVisible(true);
        }
        doEvent("BattleInfo");
    }
};

void setUp() {
    engine::director().reset();
    engine::director().setFrameSize({640, 1136});
    host::FileUtils& files = host::fileUtils();
    files.setResourceRoot(IC_RESOURCE_ROOT);
    files.initSearchPath();
    static const bool loaded = loadConfigs(fileConfigLoader(IC_RESOURCE_ROOT));
    benchmark::DoNotOptimize(loaded);
    const std::filesystem::path store = std::filesystem::temp_directory_path() / "bench_battle_scene";
    std::filesystem::create_directories(store);
    g_localRepository = clsLocalRepository(store);
    g_localRepository.set("index", "account");
    g_localRepository.set("account", Value::table());
    engine::director().runWithScene(std::make_shared<engine::Scene>());
    engine::director().step(0);
}

// A new battle pushed and brought to its fight.
BenchScene& startBattle(render::HeadlessRenderer& renderer) {
    resetUser();
    g_User.battle = sixAgainstSix();
    auto scene = clsBattlescene::create<BenchScene>();
    engine::director().pushScene(scene);
    while (!scene->isState(clsBattlescene::StateFighting)) {
        engine::director().step(kFrame);
        engine::director().drawFrame(renderer);
    }
    return *scene;
}

void BM_BattleSceneFrame(benchmark::State& state) {
    setUp();
    render::HeadlessRenderer renderer;
    renderer.setRecording(false);
    BenchScene* scene = &startBattle(renderer);
    std::int64_t battles = 1;
    for (auto _ : state) {
        if (g_User.battle->isEnded()) {
            state.PauseTiming();
            engine::director().popScene();
            engine::director().step(0);
            scene = &startBattle(renderer);
            ++battles;
            state.ResumeTiming();
        }
        engine::director().step(kFrame);
        engine::director().drawFrame(renderer);
    }
    benchmark::DoNotOptimize(scene);
    state.counters["battles"] = static_cast<double>(battles);
    engine::director().reset();
    resetUser();
}
BENCHMARK(BM_BattleSceneFrame)->Unit(benchmark::kMicrosecond);

} // namespace
