#include "platform/host/core/Random.h"

#include <cmath>

namespace host {

std::uint64_t seedFromNumber(double seed) {
    if (!std::isfinite(seed)) {
        return 0;
    }
    constexpr double kTwo63 = 9223372036854775808.0;
    constexpr double kTwo64 = 18446744073709551616.0;
    // fmod is exact, and so are the shifts by 2^64 below: beyond 2^53 every double is a
    // multiple of 2^11. The result lies in [-2^63, 2^63), where the integer cast is defined.
    double residue = std::fmod(std::floor(seed), kTwo64);
    if (residue >= kTwo63) {
        residue -= kTwo64;
    } else if (residue < -kTwo63) {
        residue += kTwo64;
    }
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(residue));
}

Random::Random(Seeded, std::uint64_t seedState) {
    // The reference PCG seeding: one step from zero, add the seed, one more step.
    next();
    state_ += seedState;
    next();
}

} // namespace host
