/*
 * Computes the ring's moves as plain lists of slots and seconds, which startPath turns into
 * actions. Both functions keep no state and rely on stops from 1 to 16, which showEffect checks
 * first.
 */
#include "client/pages/turntable/TurntablePath.h"

#include "CH/ch_activity/Turntable.h"

namespace {

constexpr int kExtraLapBelow = 8;
constexpr double kStartIncrement = 0.004;
constexpr double kStartBase = 0.02;
constexpr double kLapBasePause = 0.05;
constexpr double kLapIncrementRise = 0.0015;
constexpr double kShortIncrement = 0.015;
constexpr double kShortBase = 0.03;
constexpr double kNextStopMove = 0.08;
constexpr int kShortHopMoves = 3;
constexpr double kShortHopSeconds = 0.36;

} // namespace

std::vector<RingMove> firstStopPath(int stop) {
    const int steps = stop <= kExtraLapBelow ? stop + kTurntableSlots : stop;
    double increment = kStartIncrement;
    double base = kStartBase;
    std::vector<RingMove> moves;
    // The ring already stands on slot 1, so stop 3 gives 19 steps but 18 moves: 2 to 16, then 1,
    // 2, 3.
    for (int i = 1; i < steps; ++i) {
        const int slot = i % kTurntableSlots + 1;
        if (slot == 1) {
            // The first wrap lifts the base to 0.02 + 16 * 0.004 + 0.05 = 0.134.
            base += kTurntableSlots * increment + kLapBasePause;
            increment += kLapIncrementRise;
        }
        if (steps <= kTurntableSlots) {
            increment = kShortIncrement;
            base = kShortBase;
        }
        moves.push_back({slot, base + slot * increment});
    }
    return moves;
}

std::vector<RingMove> nextStopPath(int from, int to) {
    // Never 0, so the division below holds; 14 to 2 gives 4 moves: 15, 16, 1, 2.
    const int distance = from < to ? to - from : kTurntableSlots + to - from;
    const double seconds = distance <= kShortHopMoves ? kShortHopSeconds / distance : kNextStopMove;
    std::vector<RingMove> moves;
    for (int k = 1; k <= distance; ++k) {
        moves.push_back({(from + k - 1) % kTurntableSlots + 1, seconds});
    }
    return moves;
}
