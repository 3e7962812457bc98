/*
 * Maps a map id to a bit and reads or sets that bit in a number; nothing is stored here, so the
 * caller keeps what withMapFlag() returns.
 */
#include "common/localRepository/MapFlags.h"

#include "common/logic/define/Constants.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr int kEliteMapFirst = 101;

// A stored set that is not a whole number of 32 bits counts as empty.
std::uint32_t bitsOf(const Value& flags) {
    if (!flags.isNumber()) {
        return 0;
    }
    double n = flags.asNumber();
    // Written as a negated range so that NaN, which fails both comparisons, is refused before the
    // cast.
    if (!(n >= 0 && n <= static_cast<double>(VAR_ALL_Mask)) || n != std::floor(n)) {
        return 0;
    }
    return static_cast<std::uint32_t>(n);
}

} // namespace

// Maps 1 and 101 both give bit 0, so normal and elite maps need separate sets. The callers shift
// 1u by the result, which needs VAR_MAP_NUM to be at most 32.
int mapFlagBit(int mapId) {
    if (mapId >= 1 && mapId <= VAR_MAP_NUM) {
        return mapId - 1;
    }
    if (mapId >= kEliteMapFirst && mapId < kEliteMapFirst + VAR_MAP_NUM) {
        return mapId - kEliteMapFirst;
    }
    return -1;
}

bool hasMapFlag(const Value& flags, int mapId) {
    int bit = mapFlagBit(mapId);
    return bit >= 0 && (bitsOf(flags) & (1u << bit)) != 0;
}

double withMapFlag(const Value& flags, int mapId) {
    int bit = mapFlagBit(mapId);
    // A malformed set starts from 0: -1 with map 3 gives 4.
    std::uint32_t bits = bitsOf(flags);
    return static_cast<double>(bit < 0 ? bits : bits | (1u << bit));
}
