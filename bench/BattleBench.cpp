// Complete six-against-six campaign battles over the shipped data, as the server checks
// them (recording off) and as the client plays them (recording on). Goal: at least 20,000
// battles a second on one core without recording.

#include "common/logic/battle/PvEBattle.h"
#include "common/logic/config/GameData.h"
#include "common/logic/config/LoadConfigs.h"

#include <benchmark/benchmark.h>

namespace {

// The drill ground: one wave with every enemy cell taken.
constexpr int kDrillCheckpoint = 2100;

// Six partners of the album at level 40.
BattlePlayer sixPartners() {
    BattlePlayer player;
    player.level = 40;
    for (int position = 1; position <= 6; ++position) {
        const HeroRow* row = g_heroCollectionData[static_cast<std::size_t>(position * 7)];
        player.team.push_back(LineupEntry{position, row->id, position, 40});
    }
    player.checkpointRecords[kDrillCheckpoint] = {};
    return player;
}

void runBattles(benchmark::State& state, bool recording) {
    static const bool loaded = loadConfigs(fileConfigLoader(IC_RESOURCE_ROOT));
    if (!loaded) {
        state.SkipWithError("the shipped game data does not load");
        return;
    }
    const BattlePlayer player = sixPartners();
    double seed = 1;
    double ticks = 0;
    double actions = 0;
    for (auto _ : state) {
        clsPvEBattle battle;
        battle.C_init(kDrillCheckpoint, seed++, player);
        battle.setRecording(recording);
        battle.runToEnd();
        ticks += battle.curTime() / 100;
        actions += static_cast<double>(battle.battleRecord().actions.size());
        benchmark::DoNotOptimize(battle.digest());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["ticks"] = benchmark::Counter(ticks, benchmark::Counter::kAvgIterations);
    state.counters["actions"] = benchmark::Counter(actions, benchmark::Counter::kAvgIterations);
}

void BM_CampaignBattleWithoutRecording(benchmark::State& state) {
    runBattles(state, false);
}
BENCHMARK(BM_CampaignBattleWithoutRecording)->Unit(benchmark::kMicrosecond);

void BM_CampaignBattleWithRecording(benchmark::State& state) {
    runBattles(state, true);
}
BENCHMARK(BM_CampaignBattleWithRecording)->Unit(benchmark::kMicrosecond);

} // namespace
