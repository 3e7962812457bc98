// The program `client`: the start-up, the resource update and the login in an SDL2 window at
// the design size scaled to the screen, or offscreen with --headless (ProgramOptions.h).

#include "client/config/BuildConfig.h"
#include "client/startup/ProgramOptions.h"
#include "client/startup/Startup.h"
#include "client/utils/Resolution.h"
#include "platform/app/RunLoop.h"
#include "platform/bridge/DesktopDevice.h"
#include "platform/engine/Director.h"
#include "platform/host/core/Clock.h"
#include "platform/host/files/FileUtils.h"
#include "platform/render/sdl/SdlTargets.h"

#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Window pixels per design unit: the design size fits nine tenths of the screen, never enlarged.
double windowScale() {
    // Without video there is no screen to measure, so half the design size is used; the same value
    // stands when the bounds query fails.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return 0.5;
    }
    SDL_Rect bounds{};
    double scale = 0.5;
    if (SDL_GetDisplayUsableBounds(0, &bounds) == 0) {
        // The tightest limit wins. With a design size of 640 by 1136, a usable area of 1920 by
        // 1040 gives 1040 * 0.9 / 1136, about 0.82.
        scale = std::min(
            {1.0, bounds.w * 0.9 / kDesignResolution.width, bounds.h * 0.9 / kDesignResolution.height});
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return scale;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<ProgramOptions> options = parseProgramOptions({argv + 1, argv + argc}, error);
    if (!options) {
        std::fprintf(stderr,
                     "client: %s\nusage: client [--server HOST:PORT] [--version-url URL] [--headless] "
                     "[--screenshot FILE [--after SECONDS]]\n",
                     error.c_str());
        return 2;
    }
    // A root given in the environment takes precedence; the built-in path applies only when the
    // variable is absent.
    if (std::getenv("IC_RESOURCE_ROOT") == nullptr) {
        host::fileUtils().setResourceRoot(IC_BUILD_RESOURCE_ROOT);
    }
    // The given server replaces the whole list, so it is the single entry when the run starts.
    if (options->server) {
        g_config.ServerList = {*options->server};
    }
    if (options->versionUrl) {
        g_config.remoteConfigUrl = *options->versionUrl;
    }

    const auto device = std::make_shared<bridge::DesktopDevice>();
    app::RunLoopConfig config;
    config.title = "immortal client";
    config.designSize = kDesignResolution;
    config.offscreen = options->headless;
    // Offscreen runs use a fixed scale, so the picture size does not depend on a screen.
    config.windowScale = options->headless ? 0.5 : windowScale();
    // The scene is built inside this callback, not here. Both lambdas hold the shared device,
    // which keeps it alive as long as the exit check may run.
    config.firstScene = [device] {
        engine::ScenePtr scene = init({device, nullptr, nullptr});
        // The app shell's exit ends the run at the next frame.
        engine::director().scheduler().schedule(
            [device](double) {
                if (device->exitRequested()) {
                    engine::director().end();
                }
            },
            0);
        return scene;
    };
    const std::string screenshot = options->screenshot;
    const double after = options->screenshotAfter;
    const double startedAt = host::processTime();
    // Capturing by reference works because run() returns before these locals go out of scope.
    // Frames before the requested delay pass through unchanged; the first one at or after it is
    // saved and ends the run.
    config.frameDrawn = [&](SDL_Renderer* target, std::uint64_t) {
        if (screenshot.empty() || host::processTime() - startedAt < after) {
            return true;
        }
        if (!render::savePng(target, screenshot)) {
            return false;
        }
        std::printf("client: screenshot written to %s\n", screenshot.c_str());
        engine::director().end();
        return true;
    };
    return app::RunLoop(config).run();
}
