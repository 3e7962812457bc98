/*
 * Turns clock readings into the run loop's timing decisions, holding only the last due time and
 * the last drawn frame.
 */
#include "platform/app/FramePacer.h"

namespace app {

double frameIntervalFor(int refreshRate) {
    return refreshRate > 0 ? 1.0 / refreshRate : kFallbackFrameInterval;
}

double FramePacer::waitAfterFrame(double now) {
    if (!(interval_ > 0)) {
        return 0;
    }
    // With interval 0.1, frames ending at 1.00 and 1.13 wait 0.10 and 0.07.
    double due = due_ ? *due_ + interval_ : now + interval_;
    if (due < now) {
        due = now;
    }
    due_ = due;
    return due - now;
}

bool StillFrames::mustDraw(std::uint64_t fingerprint, double now, bool exposed) {
    if (shown_ == fingerprint && !exposed && now - drawnAt_ < refresh_) {
        return false;
    }
    shown_ = fingerprint;
    drawnAt_ = now;
    return true;
}

} // namespace app
