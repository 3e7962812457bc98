// Shows a layout in a real SDL window: layout_preview <resource folder> <layout> <width> <height>
// [--frames N] [--screenshot out.png] [--expect reference.png]. With --frames it stops after N
// frames (else when the window closes); --expect compares the last frame with a reference
// image and fails when they differ. The layout "reference" is the scene of the reference
// image (ReferenceScene.h); the window test runs it under a private Xvfb.

#include "ImageCompare.h"
#include "ReferenceScene.h"
#include "platform/app/RunLoop.h"
#include "platform/host/files/FileUtils.h"
#include "platform/render/sdl/SdlTargets.h"
#include "platform/ui/LayoutFile.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

bool readInt(std::string_view text, int& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && out > 0;
}

int usage() {
    std::fprintf(stderr, "usage: layout_preview <resource folder> <layout> <width> <height> [--frames N] "
                         "[--screenshot out.png] [--expect reference.png]\n");
    return 2;
}

engine::ScenePtr sceneOf(const std::string& layout) {
    if (layout == "reference") {
        return test::makeReferenceScene();
    }
    ui::LoadedLayout loaded = ui::loadLayout(layout);
    if (!loaded.root) {
        return nullptr;
    }
    auto scene = std::make_shared<engine::Scene>();
    scene->addChild(loaded.root);
    return scene;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        return usage();
    }
    int width = 0;
    int height = 0;
    int frames = 0;
    std::string screenshot;
    std::string expect;
    if (!readInt(argv[3], width) || !readInt(argv[4], height)) {
        return usage();
    }
    for (int i = 5; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i];
        if (flag == "--frames" && readInt(argv[i + 1], frames)) {
            continue;
        }
        if (flag == "--screenshot") {
            screenshot = argv[i + 1];
        } else if (flag == "--expect") {
            expect = argv[i + 1];
        } else {
            return usage();
        }
    }
    if (!expect.empty() && screenshot.empty()) {
        screenshot = expect + ".window.png";
    }

    host::fileUtils().setResourceRoot(std::filesystem::absolute(argv[1]).string());
    app::RunLoopConfig config;
    config.title = "layout preview";
    config.designSize = {static_cast<double>(width), static_cast<double>(height)};
    config.policy = engine::ResolutionPolicy::ExactFit;
    config.softwareRenderer = true;
    config.maxFrames = static_cast<std::uint64_t>(frames);
    config.firstScene = [layout = std::string(argv[2])] {
        return sceneOf(layout);
    };
    // The last frame of a limited run is the screenshot.
    config.frameDrawn = [screenshot, last = config.maxFrames](SDL_Renderer* target, std::uint64_t frame) {
        return screenshot.empty() || frame + 1 != last || render::savePng(target, screenshot);
    };
    if (app::RunLoop(config).run() != 0) {
        return 1;
    }
    if (!expect.empty()) {
        const test::ImageDifference d = test::compareImages(screenshot, expect);
        std::printf("window frame %s: %.2f%% of the pixels differ from %s\n",
                    d.matches() ? "matches" : "differs", d.share * 100, expect.c_str());
        return d.matches() ? 0 : 1;
    }
    return 0;
}
