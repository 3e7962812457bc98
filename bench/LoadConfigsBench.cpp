// Loading the shipped game data: the twenty tables read, parsed, converted to typed rows,
// linked and indexed, as at start-up. Goal: under 5 ms.

#include "common/dataLoader/DataLoader.h"
#include "common/logic/config/LoadConfigs.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace {

const std::filesystem::path kRoot = IC_RESOURCE_ROOT;

// Loads once per iteration; dropping the tables again is not part of a load.
void measureLoads(benchmark::State& state, const ConfigLoader& loader) {
    std::optional<GameData> data;
    for (auto _ : state) {
        data = buildGameData(loader);
        benchmark::DoNotOptimize(data->heroes.size());
        state.PauseTiming();
        data.reset();
        state.ResumeTiming();
    }
}

// From the files, as the client's start-up loader reads them.
void BM_LoadConfigsFromFiles(benchmark::State& state) {
    measureLoads(state, fileConfigLoader(kRoot));
}
BENCHMARK(BM_LoadConfigsFromFiles)->Unit(benchmark::kMillisecond);

// From texts already in memory: parsing and linking only.
void BM_LoadConfigsFromMemory(benchmark::State& state) {
    std::map<std::string, std::string> texts;
    std::size_t bytes = 0;
    for (std::string_view file : kConfigFiles) {
        std::string path = "res/Data/" + std::string(file);
        std::ifstream in(kRoot / path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        bytes += text.str().size();
        texts[path] = text.str();
    }
    ConfigLoader loader = [&texts](const std::string& path) {
        return loadData(texts.at(path), path);
    };
    for (auto _ : state) {
        std::optional<GameData> data = buildGameData(loader);
        benchmark::DoNotOptimize(data->heroes.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_LoadConfigsFromMemory)->Unit(benchmark::kMillisecond);

} // namespace
