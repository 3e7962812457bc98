/*
 * Checks a countdown in whole seconds against a clock that the test moves by hand.
 */
#include "common/timer/Timer.h"

#include "platform/host/core/Clock.h"

#include <gtest/gtest.h>

namespace {

// The calendar clock at a second the test sets.
class Timer : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda reads this fixture, so TearDown must put the earlier clock back before the
        // fixture is destroyed.
        previous_ = host::setCalendarClock([this] { return now; });
    }
    void TearDown() override { host::setCalendarClock(std::move(previous_)); }

    double now = 100;

private:
    host::ClockSource previous_;
};

} // namespace

TEST_F(Timer, TimesOutStrictlyAfterItsTarget) {
    clsTimer timer(5);
    EXPECT_EQ(timer._timeout, 5);
    EXPECT_EQ(timer.targetTime, 105);
    now = 105;
    EXPECT_FALSE(timer.isTimeOut());
    now = 105.9;
    EXPECT_FALSE(timer.isTimeOut()) << "the clock counts whole seconds";
    now = 106;
    EXPECT_TRUE(timer.isTimeOut());
}

TEST_F(Timer, ResetStartsAgainFromNow) {
    clsTimer timer(5);
    now = 200;
    ASSERT_TRUE(timer.isTimeOut());
    // The timeout of 5 is kept, so the new target is 200 + 5.
    timer.reset();
    EXPECT_EQ(timer.targetTime, 205);
    EXPECT_FALSE(timer.isTimeOut());
}
