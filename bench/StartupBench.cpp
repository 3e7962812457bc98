// Start-up to the first scene, headless: init, the update pass (this build names no version
// file), the main module with its registrations, the game data and the schemas, until the
// login scene runs. The director is stepped by frames as the run loop would.

#include "client/scene/login/LoginScene.h"
#include "client/startup/Startup.h"
#include "platform/bridge/DesktopDevice.h"
#include "platform/bridge/ProcessCredentialStore.h"
#include "platform/engine/Director.h"
#include "platform/host/errors/ErrorHook.h"
#include "platform/host/files/FileUtils.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

void BM_StartupToLoginScene(benchmark::State& state) {
    const std::filesystem::path writable = std::filesystem::temp_directory_path() / "ic_bench_startup";
    host::fileUtils().setResourceRoot(IC_BENCH_RESOURCES);
    host::fileUtils().setWritablePath(writable.string());
    const auto device = std::make_shared<bridge::DesktopDevice>();
    // The process-only store: the secret service's bus is not part of the start-up measured.
    const auto credentials = std::make_shared<bridge::ProcessCredentialStore>();
    int frames = 0;
    for (auto _ : state) {
        engine::director().reset();
        engine::director().setDesignResolution({640, 1136}, engine::ResolutionPolicy::ShowAll);
        engine::director().runWithScene(init({device, credentials, nullptr}));
        frames = 0;
        while (dynamic_cast<clsLoginscene*>(engine::director().runningScene()) == nullptr && frames < 600) {
            engine::director().step(1.0 / 60);
            ++frames;
        }
        if (frames == 600) {
            state.SkipWithError("the login scene never came");
        }
    }
    state.counters["frames"] = frames;
    engine::director().reset();
    host::setErrorHandler({});
    std::filesystem::remove_all(writable);
}
BENCHMARK(BM_StartupToLoginScene)->Unit(benchmark::kMillisecond);

} // namespace
