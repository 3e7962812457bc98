#include "CH/ch_activity/ExpelPixiu.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kBaseGold = 45000;
constexpr double kMostGold = 350000;

} // namespace

int ch_getExpelPixiuGold(double damage) {
    // Written as a negation so that NaN also gets the base gold. Above 0, 7 damage gives 45002,
    // and the cap applies before the cast to int.
    if (!(damage > 0)) {
        return static_cast<int>(kBaseGold);
    }
    return static_cast<int>(std::min(kBaseGold + std::ceil(damage / 3.5), kMostGold));
}
