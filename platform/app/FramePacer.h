#pragma once

// When the run loop's next frame is due. Frames keep a steady beat of one interval: each is
// due one interval after the one before, so the time a frame takes (and a sleep that wakes
// late) comes off the next wait and the beat does not drift. A frame that ends past its
// successor's time (a stall, a slow frame) starts the beat anew from its end, so no burst of
// frames follows to catch up. Pure arithmetic on the times it is given.

#include <cstdint>
#include <optional>

namespace app {

inline constexpr double kFallbackFrameInterval = 1.0 / 60;

// One refresh of a display of that rate (frames a second), or 1/60 s for a display that names
// no rate (0, as under Xvfb or offscreen).
double frameIntervalFor(int refreshRate);

class FramePacer {
public:
    // An interval of 0 lets frames follow each other at once.
    explicit FramePacer(double interval) : interval_(interval) {}

    // Given the time a frame ended, how long to wait before the next one begins (0 or more).
    double waitAfterFrame(double now);

private:
    double interval_;
    std::optional<double> due_;
};

// Whether a window draws a frame. Drawing is nearly all that a frame costs (software drawing
// most of all), and a still screen would draw the same picture again and again: a frame whose
// fingerprint (render::FrameFingerprint) equals the one on the screen is not drawn, unless the
// window was exposed or the screen has gone `refreshSeconds` without a drawn frame (so that
// anything a fingerprint could miss shows soon).
class StillFrames {
public:
    static constexpr double kRefreshSeconds = 0.25;

    explicit StillFrames(double refreshSeconds = kRefreshSeconds) : refresh_(refreshSeconds) {}

    // True when the frame must be drawn; the frame then counts as the one on the screen.
    bool mustDraw(std::uint64_t fingerprint, double now, bool exposed);

private:
    double refresh_;
    std::optional<std::uint64_t> shown_;
    double drawnAt_ = 0;
};

} // namespace app
