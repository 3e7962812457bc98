/*
 * Maps a duel result to a fixed pair of numbers, counting an absent result as a loss.
 */
#include "CH/ch_pvpRankReward/PvpResultReward.h"

PvpResultReward ch_getPvpResultReward(std::optional<Enum_Result> result) {
    switch (result.value_or(Enum_Result::Lost)) {
    case Enum_Result::Lost:
        return {10, 1000};
    case Enum_Result::Win:
        return {25, 2000};
    default:
        return {10, 2000};
    }
}
