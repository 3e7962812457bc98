/*
 * Supplies fixed level recommendations and daily try counts for two trials; both counts go through
 * one helper that doubles them on certain days.
 */
#include "CH/ch_activity/Trials.h"

#include "CH/ch_activity/LocalDate.h"
#include "common/logic/define/Constants.h"

namespace {

// Both days are inclusive and lie in April 2015: with 14, 15 and 3 usual tries, the 15th gives 6
// and the 16th gives 3.
int triesOnDoubleDays(int firstDay, int lastDay, int usualTries) {
    const LocalDate today = localToday();
    const bool doubled =
        today.year == 2015 && today.month == 4 && today.day >= firstDay && today.day <= lastDay;
    return doubled ? 2 * usualTries : usualTries;
}

} // namespace

std::array<int, 3> ch_getTreasureExpRecommendLevel() {
    return {25, 40, 60};
}

std::array<int, 3> ch_getExpDanRecommendLevel() {
    return {20, 40, 60};
}

int ch_getTreasureExpTimes() {
    return triesOnDoubleDays(14, 15, VAR_GAIN_TREASURE_EXP_COUNT);
}

int ch_getExpDanTimes() {
    return triesOnDoubleDays(12, 13, VAR_GAIN_EXP_DAN_COUNT);
}
