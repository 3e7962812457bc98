#pragma once

// The program's run loop. It opens a window (or, for tests and tools, an offscreen target that
// needs no display), installs the SDL2 backends (the text measurer with real glyphs, the
// SDL2_mixer audio), wires the window's input to the engine's touch and key dispatch and to
// the toolkit's text input, makes the first scene, and then, frame by frame, steps the
// director by the real time that passed (read from host::processTime, the monotonic clock),
// draws the frame through the SDL renderer, shows it and sleeps until the next one is due (the
// display's refresh, or 60 frames a second without one). An exception escaping a callback of the
// input or of the frame is handed to the host's error hook (host::runCatchingErrors) and the
// loop goes on. It stops when the window is closed,
// when the director ends, or at a frame or time limit; the scenes then exit and are cleaned up
// and the backends are taken away again.

#include "platform/engine/Director.h"

#include <SDL.h>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace app {

struct RunLoopConfig {
    std::string title = "immortal client";
    // The design resolution and how it fits the window.
    engine::Size designSize{640, 1136};
    engine::ResolutionPolicy policy = engine::ResolutionPolicy::ShowAll;
    // Window pixels per design unit.
    double windowScale = 1;
    // SDL's software renderer (as under Xvfb) instead of the best one there is.
    bool softwareRenderer = false;
    // Draws into an offscreen target: no display, no input. Give it a limit below.
    bool offscreen = false;
    // A longer frame (a stall, a stop in a debugger) steps the director by only this much.
    double maxFrameTime = 0.1;
    // Frames are paced to this interval (app::FramePacer) and the loop sleeps between them;
    // 0 draws them as fast as they come. Unset: one refresh of the window's display, or
    // 1/60 s offscreen and where the display names no rate.
    std::optional<double> frameInterval;
    // Stops after this many frames, or once this many seconds have passed; 0: no limit.
    std::uint64_t maxFrames = 0;
    double maxSeconds = 0;
    // Makes the first scene, once the backends are installed (so labels measure real glyphs).
    std::function<engine::ScenePtr()> firstScene;
    // After each frame is drawn, before it is shown (screenshots). A window does not draw a
    // frame that would look as the one it shows (app::StillFrames), except the last frame of a
    // run limited by maxFrames. False stops the loop and makes the run fail.
    std::function<bool(SDL_Renderer* target, std::uint64_t frame)> frameDrawn;
    // Waits that many seconds; empty: the thread sleeps. Tests advance their virtual clock.
    std::function<void(double seconds)> wait;
};

class RunLoop {
public:
    explicit RunLoop(RunLoopConfig config) : config_(std::move(config)) {}

    // 0 when the loop stopped as asked; 1 when the target or the first scene could not be
    // made (with a log line) or frameDrawn failed.
    int run();
    std::uint64_t framesShown() const { return frames_; }

private:
    RunLoopConfig config_;
    std::uint64_t frames_ = 0;
};

} // namespace app
