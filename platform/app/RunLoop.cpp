/*
 * Runs the program from creating the drawing target to the last scene's cleanup. Each pass polls
 * the window, steps the director by the clamped elapsed time, decides whether to draw, and then
 * waits for the pacer's next due time. The limits, a closed window, an ended director and a failed
 * frameDrawn all leave the loop by break, so they share the cleanup after it. The locals are
 * declared in dependency order: the target first, then the fonts and measurer, then the hooks that
 * point at them.
 */
#include "platform/app/RunLoop.h"

#include "platform/app/FramePacer.h"
#include "platform/audio/AudioEngine.h"
#include "platform/engine/TextMetrics.h"
#include "platform/host/core/Clock.h"
#include "platform/host/core/Log.h"
#include "platform/host/errors/ErrorHook.h"
#include "platform/render/headless/FrameFingerprint.h"
#include "platform/render/sdl/MixerAudioBackend.h"
#include "platform/render/sdl/SdlRenderer.h"
#include "platform/render/sdl/SdlTargets.h"
#include "platform/render/sdl/TtfFonts.h"
#include "platform/ui/TextInput.h"
#include "platform/voice/SdlVoiceDevice.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <thread>

namespace app {
namespace {

// The process-wide hooks the loop installs for its run, taken away again when it ends.
class InstalledBackends {
public:
    // The measurer is handed over as a bare pointer and the keyboard hook captures the window
    // pointer, so both objects must outlive this one. Offscreen runs pass a null window and get no
    // input wiring.
    InstalledBackends(const engine::TextMeasurer& measurer, render::Window* window) {
        engine::setTextMeasurer(&measurer);
        audio::audioEngine().setBackend(std::make_unique<render::MixerAudioBackend>());
        voice::installVoiceDevice(std::make_shared<voice::SdlVoiceDevice>());
        if (window != nullptr) {
            window->setInput({[](std::string_view text) { ui::textInput().insertText(text); },
                              [] { ui::textInput().deleteBackward(); },
                              [] {
                                  ui::textInput().pressReturn();
                              }});
            ui::textInput().setKeyboardHook([window](bool open) { window->setTextInput(open); });
        }
    }
    // Clears the keyboard hook and the measurer while the window and measurer they refer to still
    // exist.
    ~InstalledBackends() {
        ui::textInput().setKeyboardHook({});
        voice::installVoiceDevice(nullptr);
        audio::audioEngine().setBackend(nullptr);
        engine::setTextMeasurer(nullptr);
    }
    InstalledBackends(const InstalledBackends&) = delete;
    InstalledBackends& operator=(const InstalledBackends&) = delete;
};

void sleepFor(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

} // namespace

int RunLoop::run() {
    frames_ = 0;
    engine::Director& director = engine::director();
    const engine::Size design = config_.designSize;
    const int width = static_cast<int>(std::lround(design.width * config_.windowScale));
    const int height = static_cast<int>(std::lround(design.height * config_.windowScale));
    // The frame size is in pixels, the design size in units: 640 x 1136 at scale 0.5 gives a 320 x
    // 568 frame.
    director.setFrameSize({static_cast<double>(width), static_cast<double>(height)});
    director.setDesignResolution(design, config_.policy);

    std::optional<render::OffscreenTarget> offscreen;
    std::optional<render::Window> window;
    SDL_Renderer* target = nullptr;
    if (config_.offscreen) {
        target = offscreen.emplace(width, height).renderer();
    } else {
        target =
            window.emplace(config_.title, design, config_.windowScale, config_.softwareRenderer).renderer();
    }
    if (target == nullptr) {
        return 1;
    }
    render::TtfFonts fonts;
    render::TtfTextMeasurer measurer(fonts);
    // Declared after the window and the measurer, so it is destroyed before them on every return,
    // including the one for a missing first scene.
    InstalledBackends installed(measurer, window ? &*window : nullptr);

    engine::ScenePtr first = config_.firstScene ? config_.firstScene() : nullptr;
    if (!first) {
        host::logLine("run loop: no first scene");
        return 1;
    }
    director.runWithScene(std::move(first));

    render::SdlRenderer renderer(target, fonts);
    const std::function<void(double)> wait = config_.wait ? config_.wait : sleepFor;
    // Offscreen passes a rate of 0, which frameIntervalFor turns into 1/60 s. A configured
    // interval takes precedence, even 0.
    FramePacer pacer(config_.frameInterval.value_or(frameIntervalFor(window ? window->refreshRate() : 0)));
    render::FrameFingerprint fingerprint;
    StillFrames still;
    const double start = host::processTime();
    double last = start;
    int status = 0;
    for (;;) {
        // An exception escaping an input or frame callback goes to the error hook; the loop
        // goes on with the next frame.
        bool open = true;
        // If pumpEvents throws, the assignment is skipped and open stays true, so an input error
        // does not end the run.
        host::runCatchingErrors([&] { open = !window || window->pumpEvents(); });
        if (!open) {
            break;
        }
        const double now = host::processTime();
        // With the default limit of 0.1, a 2 s stall steps the director by 0.1; because last still
        // moves to now, the other 1.9 s are dropped rather than caught up later.
        host::runCatchingErrors([&] { director.step(std::clamp(now - last, 0.0, config_.maxFrameTime)); });
        last = now;
        if (director.isEnded()) {
            break;
        }
        // An offscreen target draws every frame (its pixels are read); a window only the frames
        // that change what it shows, and the last frame of a limited run (its screenshot).
        bool draw = true;
        if (window) {
            // This first pass only feeds the fingerprint; the picture is drawn by a second
            // drawFrame below, when mustDraw asks for it.
            director.drawFrame(fingerprint);
            // frames_ still counts the completed passes here, so with maxFrames 10 the last frame
            // is the one where it is 9.
            const bool lastOfRun = frames_ + 1 == config_.maxFrames;
            draw = still.mustDraw(fingerprint.value(), now, window->takeExposed() || lastOfRun);
        }
        if (draw) {
            director.drawFrame(renderer);
            if (config_.frameDrawn && !config_.frameDrawn(target, frames_)) {
                status = 1;
                break;
            }
            if (window) {
                window->present();
            }
        }
        // Frames that were skipped as unchanged count towards the limit too. Checking it before
        // the wait lets a limited run end without a final pause.
        if (++frames_ == config_.maxFrames) {
            break;
        }
        // Reads the clock again, since the wait must be shortened by the time that stepping and
        // drawing took.
        if (const double pause = pacer.waitAfterFrame(host::processTime()); pause > 0) {
            wait(pause);
        }
        if (config_.maxSeconds > 0 && host::processTime() - start >= config_.maxSeconds) {
            break;
        }
    }
    // The program is over: every scene exits and is cleaned up while the backends are still in.
    director.end();
    director.step(0);
    return status;
}

} // namespace app
