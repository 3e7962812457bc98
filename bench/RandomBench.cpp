#include "platform/host/core/Random.h"

#include <benchmark/benchmark.h>

// Rate rolls per second: the battle's most frequent draw.
static void BM_RandomRateRoll(benchmark::State& state) {
    host::Random random(20240229);
    for (auto _ : state) {
        benchmark::DoNotOptimize(random.value(10000));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RandomRateRoll);
