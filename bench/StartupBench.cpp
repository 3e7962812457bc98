// Start-up to the first scene, headless: init, the update pass (this build names no version
// file), the main module with its registrations, the game data and the schemas, until the
// login stand-in runs. The director is stepped by frames as the run loop would.

#include "client/scene/StandInScene.h"
#include "client/startup/Startup.h"
#include "platform/bridge/DesktopDevice.h"
#include "platform/engine/Director.h"
#include "platform/host/errors/ErrorHook.h"
#include "platform/host/files/FileUtils.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

void BM_StartupToLoginStandIn(benchmark::State& state) {
    const std::filesystem::path writable = std::filesystem::temp_directory_path() / "ic_bench_startup";
    host::fileUtils().setResourceRoot(IC_BENCH_RESOURCES);
    host::fileUtils().setWritablePath(writable.string());
    bridge::DesktopDevice device;
    int frames = 0;
    for (auto _ : state) {
        engine::director().reset();
        engine::director().setDesignResolution({640, 1136}, engine::ResolutionPolicy::ShowAll);
        engine::director().runWithScene(init(device));
        frames = 0;
        while (dynamic_cast<clsStandInScene*>(engine::director().runningScene()) == nullptr && frames < 600) {
            engine::director().step(1.0 / 60);
            ++frames;
        }
        if (frames == 600) {
            state.SkipWithError("the login stand-in never came");
        }
    }
    state.counters["frames"] = frames;
    engine::director().reset();
    host::setErrorHandler({});
    std::filesystem::remove_all(writable);
}
BENCHMARK(BM_StartupToLoginStandIn)->Unit(benchmark::kMillisecond);

} // namespace
