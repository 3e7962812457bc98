/*
 * Compares the current whole second with a stored target, set to now plus the time-out.
 */
#include "common/timer/Timer.h"

#include "platform/host/core/Clock.h"

#include <cmath>

namespace {

double nowInWholeSeconds() {
    return std::floor(host::calendarTime());
}

} // namespace

clsTimer::clsTimer(double timeout) : _timeout(timeout), targetTime(nowInWholeSeconds() + timeout) {}

bool clsTimer::isTimeOut() const {
    // A time-out of 5 set at second 100 is still false at 105 and true at 106.
    return nowInWholeSeconds() > targetTime;
}

void clsTimer::reset() {
    targetTime = nowInWholeSeconds() + _timeout;
}
