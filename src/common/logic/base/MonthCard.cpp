/*
 * Turns the seconds left on the card into whole days.
 */
#include "common/logic/base/MonthCard.h"

#include "common/base/Convert.h"
#include "common/logic/define/Constants.h"
#include "platform/host/core/Clock.h"

#include <cmath>

int getMonthCardSurplusDay(std::optional<double> endTime, std::optional<double> now) {
    double left = endTime.value_or(0) - now.value_or(host::calendarTime());
    if (left < 0) {
        return -1;
    }
    // One and a half days left give 2; an end exactly at now gives 0, not -1.
    return static_cast<int>(clamp(0, 2147483647, toint(std::ceil(left / VAR_ONEDAY_SEC))));
}
