#include "CH/ch_activity/Mine.h"

#include <cmath>

namespace {

constexpr double kPeriodRates = 6 * 4;
constexpr double kLeastSpeedCost = 5;

} // namespace

MineGain ch_getMineGain(int level, int vip) {
    const double L = level;
    const double v = vip;
    return {50 * L * (1.5 + v / 10), std::ceil((10 + (L - 30) / 1.25) * (1 + v / 10))};
}

MineGain ch_getTotalMineGain(int level, int vip) {
    const MineGain rate = ch_getMineGain(level, vip);
    return {rate.gold * kPeriodRates, rate.rock * kPeriodRates};
}

double ch_getMineSpeedCost(double secondsLeft) {
    const double cost = std::ceil(secondsLeft / 60 / 30 * 5);
    return cost > kLeastSpeedCost ? cost : kLeastSpeedCost;
}
