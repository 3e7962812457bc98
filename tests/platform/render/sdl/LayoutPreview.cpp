// Shows a layout in a real SDL window: layout_preview <resource folder> <layout> <width> <height>
// [--frames N] [--screenshot out.png] [--expect reference.png]. With --frames it stops after N
// frames (else when the window closes); --expect compares the last frame with a reference
// image and fails when they differ. The layout "reference" is the scene of the reference
// image (ReferenceScene.h); the window test runs it under a private Xvfb.

#include "ImageCompare.h"
#include "ReferenceScene.h"
#include "platform/engine/Director.h"
#include "platform/engine/TextMetrics.h"
#include "platform/host/files/FileUtils.h"
#include "platform/render/sdl/SdlRenderer.h"
#include "platform/render/sdl/SdlTargets.h"
#include "platform/render/sdl/TtfFonts.h"
#include "platform/ui/LayoutFile.h"
#include "platform/ui/TextInput.h"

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
    engine::Director& director = engine::director();
    const engine::Size size{static_cast<double>(width), static_cast<double>(height)};
    director.setFrameSize(size);
    director.setDesignResolution(size, engine::ResolutionPolicy::ExactFit);

    render::Window window("layout preview", size, 1, true);
    if (window.renderer() == nullptr) {
        return 1;
    }
    render::TtfFonts fonts;
    render::TtfTextMeasurer measurer(fonts);
    engine::setTextMeasurer(&measurer);
    window.setInput({[](std::string_view text) { ui::textInput().insertText(text); },
                     [] { ui::textInput().deleteBackward(); },
                     [] {
                         ui::textInput().pressReturn();
                     }});
    ui::textInput().setKeyboardHook([&window](bool open) { window.setTextInput(open); });

    engine::ScenePtr scene;
    if (std::string_view(argv[2]) == "reference") {
        scene = test::makeReferenceScene();
    } else if (ui::LoadedLayout layout = ui::loadLayout(argv[2]); layout.root) {
        scene = std::make_shared<engine::Scene>();
        scene->addChild(layout.root);
    }
    if (!scene) {
        return 1;
    }
    director.runWithScene(scene);

    render::SdlRenderer renderer(window.renderer(), fonts);
    for (int frame = 0; frames == 0 || frame < frames; ++frame) {
        if (!window.pumpEvents()) {
            break;
        }
        director.step(1.0 / 60);
        director.drawFrame(renderer);
        if (frames > 0 && frame + 1 == frames && !screenshot.empty() &&
            !render::savePng(window.renderer(), screenshot)) {
            return 1;
        }
        window.present();
    }
    ui::textInput().setKeyboardHook({});
    engine::setTextMeasurer(nullptr);
    director.reset();
    if (!expect.empty()) {
        const test::ImageDifference d = test::compareImages(screenshot, expect);
        std::printf("window frame %s: %.2f%% of the pixels differ from %s\n",
                    d.matches() ? "matches" : "differs", d.share * 100, expect.c_str());
        return d.matches() ? 0 : 1;
    }
    return 0;
}
