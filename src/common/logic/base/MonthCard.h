#pragma once

// Days left on the month card.

#include <optional>

// -1 once the end has passed, else the time left in days of VAR_ONEDAY_SEC, rounded up. An
// absent end counts as 0; an absent now is the device clock.
int getMonthCardSurplusDay(std::optional<double> endTime, std::optional<double> now = std::nullopt);
