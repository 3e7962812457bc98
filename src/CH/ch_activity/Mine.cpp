#include "CH/ch_activity/Mine.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int64_t kPeriodRates = 6 * 4;
constexpr double kLeastSpeedCost = 5;
// VAR_MINE_ROB_PERCENT (0.35) as a fraction of whole numbers.
constexpr std::int64_t kRobShare = 35;
constexpr std::int64_t kRobWhole = 100;

// a / b rounded up, for b > 0 and a ≥ 0.
std::int64_t ceilDiv(std::int64_t a, std::int64_t b) {
    return (a + b - 1) / b;
}

} // namespace

// Silver 50 L (15 + v) / 10 = 5 L (15 + v). Jade (10 + (L − 30) × 4 / 5) × (10 + v) / 10 =
// (4 L − 70)(10 + v) / 50: in floating point some products of whole values land just above a
// whole number and would round up one too many (level 80, VIP 1 gives 55, not 56).
MineGain ch_getMineGain(int level, int vip) {
    const std::int64_t L = level;
    const std::int64_t v = vip;
    return {5 * L * (15 + v), ceilDiv(std::max<std::int64_t>((4 * L - 70) * (10 + v), 0), 50)};
}

MineGain ch_getTotalMineGain(int level, int vip) {
    const MineGain rate = ch_getMineGain(level, vip);
    return {rate.gold * kPeriodRates, rate.rock * kPeriodRates};
}

double ch_getMineSpeedCost(double secondsLeft) {
    const double cost = std::ceil(secondsLeft / 60 / 30 * 5);
    return cost > kLeastSpeedCost ? cost : kLeastSpeedCost;
}

std::int64_t ch_getMineRobGain(std::int64_t stored) {
    return ceilDiv(std::max<std::int64_t>(stored, 0) * kRobShare, kRobWhole);
}
