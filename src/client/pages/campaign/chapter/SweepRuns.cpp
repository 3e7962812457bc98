#include "client/pages/campaign/chapter/SweepRuns.h"

#include "common/logic/define/Constants.h"

#include <algorithm>

namespace {

constexpr int kMostSweepRuns = 10;

// A checkpoint that costs nothing is paid for as if it cost 1, so the count stays finite.
int paidRuns(int stamina, int cost) {
    return std::max(0, stamina) / std::max(1, cost);
}

} // namespace

int sweepAllRuns(int stamina, int cost, int attemptsLeft) {
    return std::max(1, std::min({paidRuns(stamina, cost), kMostSweepRuns, attemptsLeft}));
}

int sweepRunsAfterStaminaPurchase(int stamina, int cost, int attemptsLeft) {
    return std::max(0, std::min({attemptsLeft, paidRuns(stamina + VAR_STAMINA_BUY, cost), kMostSweepRuns}));
}
