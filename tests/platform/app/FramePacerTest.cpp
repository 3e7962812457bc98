#include "platform/app/FramePacer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vector>

namespace {

using ::testing::ElementsAre;

// Frames of the given costs, each followed by the pacer's wait; the waits it asked for.
std::vector<double> waitsFor(double interval, const std::vector<double>& costs) {
    app::FramePacer pacer(interval);
    double now = 10;
    std::vector<double> waits;
    for (double cost : costs) {
        now += cost;
        waits.push_back(pacer.waitAfterFrame(now));
        now += waits.back();
    }
    return waits;
}

TEST(FramePacer, FramesKeepOneBeatTheirCostComesOffTheWaitAndASlowFrameRestartsIt) {
    constexpr double kBeat = 1.0 / 64;
    // Free frames wait the whole interval; a frame of half a beat waits the other half.
    EXPECT_THAT(waitsFor(kBeat, {0, 0, kBeat / 2, 0}), ElementsAre(kBeat, kBeat, kBeat / 2, kBeat));
    // A stall waits nothing and is not followed by catch-up frames: the beat starts again.
    EXPECT_THAT(waitsFor(kBeat, {0, 0.5, 0, kBeat / 4}), ElementsAre(kBeat, 0, kBeat, kBeat * 3 / 4));
    // Without an interval frames follow at once.
    EXPECT_THAT(waitsFor(0, {0, 0.5}), ElementsAre(0, 0));
}

TEST(FramePacer, ASleepThatWakesLateIsTakenOffTheNextWait) {
    app::FramePacer pacer(0.25);
    EXPECT_EQ(pacer.waitAfterFrame(1), 0.25);
    // The sleep ended at 1.375 instead of 1.25; the frame after is still due at 1.5.
    EXPECT_EQ(pacer.waitAfterFrame(1.375), 0.125);
}

TEST(FramePacer, TheIntervalIsOneRefreshOfTheDisplayOr60FramesASecondWithoutOne) {
    EXPECT_EQ(app::frameIntervalFor(144), 1.0 / 144);
    EXPECT_EQ(app::frameIntervalFor(60), 1.0 / 60);
    EXPECT_EQ(app::frameIntervalFor(0), 1.0 / 60);
    EXPECT_EQ(app::frameIntervalFor(-1), 1.0 / 60);
}

TEST(StillFrames, AFrameLikeTheOneShownIsNotDrawnUntilExposedOrDueForARefresh) {
    app::StillFrames still(0.25);
    struct Frame {
        std::uint64_t fingerprint;
        double now;
        bool exposed;
        bool drawn;
    };
    const std::vector<Frame> frames = {
        {7, 0.0, false, true},  // the first frame
        {7, 0.1, false, false}, // still
        {8, 0.2, false, true},  // changed
        {8, 0.3, false, false}, // still, drawn 0.1 s ago
        {8, 0.3, true, true},   // the window was uncovered
        {8, 0.5, false, false}, //
        {8, 0.55, false, true}, // a quarter of a second without a drawn frame
        {7, 0.56, false, true}, // back to an earlier picture
    };
    for (const Frame& f : frames) {
        EXPECT_EQ(still.mustDraw(f.fingerprint, f.now, f.exposed), f.drawn) << f.now;
    }
}

} // namespace
