/*
 * Works out the state of both chests from the day's figures, and holds one claim count between a
 * request and its answer.
 */
#include "client/pages/clan/contribute/DonateChests.h"

#include "common/logic/define/Constants.h"

#include <utility>

namespace {

std::optional<int>& claimedBefore() {
    static std::optional<int> claimed;
    return claimed;
}

} // namespace

DonateChests donateChests(int claimed, std::int64_t todayContribution) {
    const auto reached = [todayContribution](std::int64_t goal) {
        return todayContribution >= goal ? ChestState::Claimable : ChestState::Locked;
    };
    if (claimed >= 2) {
        return {ChestState::Hidden, ChestState::Hidden};
    }
    const ChestState second = reached(VAR_TODAYCONTRIBUTION_MAX);
    if (claimed == 1) {
        return {ChestState::Hidden, second};
    }
    // The half is a whole number: a goal of 101 would open the first chest at 50.
    return {reached(VAR_TODAYCONTRIBUTION_MAX / 2), second};
}

void rememberClaimedChests(int claimed, bool claimPending) {
    if (!claimPending) {
        claimedBefore() = claimed;
    }
}

std::optional<int> takeClaimedChests() {
    // Taking empties the store, so a second take without a new claim gives nullopt.
    return std::exchange(claimedBefore(), std::nullopt);
}
