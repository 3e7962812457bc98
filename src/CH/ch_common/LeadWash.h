#pragma once

// The lead hero's wash roll (server): a signed change of the accumulated bonus hit points,
// attack and defence, drawn from the platform's plain generator (ruleRandom).

#include <optional>

enum class DeityStat { hp, atk, def };

struct WashResult {
    int hp = 0;
    int atk = 0;
    int def = 0;

    friend bool operator==(const WashResult&, const WashResult&) = default;
};

// One weighted offset from -5 to +5 times step, for the lead's current quality 1 to 5. The
// weights of the losses grow as the accumulated value nears the next quality's requirement.
// Refused (nothing) for any other quality, a value that is not finite, or a value that would
// make a weight negative or the weights too large to draw from.
std::optional<int> ch_getWashResultDataRandom(int step, int quality, bool useGem, double accumulated,
                                              DeityStat stat);

// One wash: hit points in steps of 5, attack and defence in steps of 1, never all three 0.
// Refused when any of the three rolls is refused.
std::optional<WashResult> ch_getWashResultData(int quality, bool useGem, double accumulatedHp,
                                               double accumulatedAtk, double accumulatedDef);
