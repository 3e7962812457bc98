#pragma once

// The highlight ring's path over a prize wheel's sixteen slots (clockwise, 1 to 16). A spin's
// first stop comes after a lead of slowing moves from slot 1, with one extra lap when the stop
// lies in the first half; each further stop of a multi-turn spin is reached at an even pace.

#include <vector>

struct RingMove {
    int slot = 0;
    double seconds = 0;

    friend bool operator==(const RingMove&, const RingMove&) = default;
};

// From slot 1 to the first stop s (1 to 16): s + 16 steps when s <= 8, else s; each move lasts
// b + slot * u, the base b and the increment u rising after each completed lap (long paths) or
// fixed at 0.03 and 0.015 (paths of 16 steps or fewer).
std::vector<RingMove> firstStopPath(int stop);
// From one stop to the next (both 1 to 16): the slots after `from`, wrapping after 16, a full
// lap when the two are equal; 0.08 s a move, or 0.36 s shared by a path of 3 moves or fewer.
std::vector<RingMove> nextStopPath(int from, int to);
