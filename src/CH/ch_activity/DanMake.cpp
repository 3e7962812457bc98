/*
 * Prices a furnace run by grade and builds its yield, whose counts grow in proportion to the
 * grade.
 */
#include "CH/ch_activity/DanMake.h"

#include "common/logic/define/Constants.h"

DanMakeCost ch_getDanMakeCost(int grade) {
    if (grade == VAR_DAN_MIDDLE) {
        return {0, 100};
    }
    if (grade == VAR_DAN_HIGH) {
        return {0, 180};
    }
    return {10000, 0};
}

LootList ch_getDanMakeAward(std::optional<int> grade, int gainKind) {
    // Grade 2 gives 60, 10 and 2 of the three exp items, or 50 of item 5001.
    const int g = grade.value_or(VAR_DAN_LOW);
    if (gainKind == VAR_DANMAKE_GAIN_JINGYAN) {
        return {{Enum_LootType::Item, 5103, 30 * g},
                {Enum_LootType::Item, 5104, 5 * g},
                {Enum_LootType::Item, 5105, g}};
    }
    return {{Enum_LootType::Item, 5001, 25 * g}};
}
