#pragma once

// The seeded generator of one battle. The client and the server re-run a battle from the
// same seed and must draw the same numbers, so the algorithm, the seeding and the mapping
// onto ranges are our own and fixed (docs/determinism.md); no standard-library engine or
// distribution is involved. Every draw, of any form, takes exactly one step of the sequence.

#include <concepts>
#include <cstdint>

namespace host {

// The generator state a seed number stands for: floor(seed) modulo 2^64, so a negative
// integer n gives the same state as 2^64 + n; NaN and the infinities give 0.
std::uint64_t seedFromNumber(double seed);

class Random {
public:
    // Seeds arrive as numbers; an integer seed and the same value as a double agree.
    explicit Random(double seed) : Random(Seeded{}, seedFromNumber(seed)) {}
    template <std::integral Int>
    explicit Random(Int seed) : Random(Seeded{}, static_cast<std::uint64_t>(seed)) {}

    // A whole number from lo to hi; an empty range (hi < lo) still takes its step and gives 0.
    std::int32_t range(std::int32_t lo, std::int32_t hi) {
        const std::uint64_t x = next();
        if (hi < lo) {
            return 0;
        }
        const std::uint64_t width = static_cast<std::uint64_t>(std::int64_t{hi} - lo + 1);
        return static_cast<std::int32_t>(lo + static_cast<std::int64_t>((x * width) >> 32));
    }
    // A whole number from 1 to n (value(10000) is the rate roll); 0 for n < 1.
    std::int32_t value(std::int32_t n) { return range(1, n); }

    // The next raw 32-bit output (PCG-XSH-RR 64/32).
    std::uint32_t next() {
        const std::uint64_t old = state_;
        state_ = old * kMultiplier + kIncrement;
        const auto xorShifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
        const auto rotation = static_cast<unsigned>(old >> 59);
        return (xorShifted >> rotation) | (xorShifted << ((32 - rotation) & 31));
    }

private:
    struct Seeded {};
    Random(Seeded, std::uint64_t seedState);

    static constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
    static constexpr std::uint64_t kStream = 54;
    static constexpr std::uint64_t kIncrement = (kStream << 1) | 1;

    std::uint64_t state_ = 0;
};

} // namespace host
