#pragma once

// What the contribution hall shows of the clan's two daily chests: each one claimable, locked
// (its reward preview opens) or hidden (claimed), by the chests the player has claimed today and
// the clan's contribution of the day. The server decides which chest a claim pays.

#include <cstdint>
#include <optional>

enum class ChestState { Claimable, Locked, Hidden };

struct DonateChests {
    ChestState first = ChestState::Locked;
    ChestState second = ChestState::Locked;

    friend bool operator==(const DonateChests&, const DonateChests&) = default;
};

// The first chest opens at half the day's goal, the second at the goal.
DonateChests donateChests(int claimed, std::int64_t todayContribution);

// The chests claimed when a claim goes out, kept until its answer takes them: the answer pays
// the next chest, whether the record push that counts it came before the answer or after it.
// A claim sent while one is answered already keeps the first count.
void rememberClaimedChests(int claimed, bool claimPending);
std::optional<int> takeClaimedChests();
