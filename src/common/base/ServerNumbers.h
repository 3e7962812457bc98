#pragma once

// Numbers from the server can be anything their field's type holds. The client brings them into
// the ranges it computes with once, where it takes them into the player record, and takes every
// difference of two times through timeDifference. So no clock, countdown, sort or sum overflows
// on a value at its type's extreme (INT_MIN, INT64_MIN, the maxima).

#include <algorithm>
#include <cstdint>
#include <limits>

// A time on the server clock: from 0 (none, or long past) to the last second of the year 9999,
// the end of the calendar the clocks show.
inline constexpr std::int64_t kLatestServerTime = 253402300799;
// A 64-bit count or amount: from 0 to 2^53, where every whole number still has an exact double
// (fighting power and currencies are shown and compared as doubles).
inline constexpr std::int64_t kMostServerAmount = std::int64_t{1} << 53;
// A 32-bit count: from 0 to 10^9, leaving room for the sums and increments the pages make.
inline constexpr int kMostServerCount = 1'000'000'000;

constexpr std::int64_t serverTime(std::int64_t seconds) {
    return std::clamp<std::int64_t>(seconds, 0, kLatestServerTime);
}

constexpr std::int64_t serverCount(std::int64_t amount) {
    return std::clamp<std::int64_t>(amount, 0, kMostServerAmount);
}

constexpr int serverCount(int count) {
    return std::clamp(count, 0, kMostServerCount);
}

// An instance id that names what an entry belongs to (the hero wearing a piece): 0 for none; ids
// are never negative.
constexpr std::int64_t serverOwnerId(std::int64_t id) {
    return std::max<std::int64_t>(id, 0);
}

// later - earlier in seconds, held at the limits of std::int64_t instead of overflowing.
constexpr std::int64_t timeDifference(std::int64_t later, std::int64_t earlier) {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(later, earlier, &difference)) {
        return later < earlier ? std::numeric_limits<std::int64_t>::min()
                               : std::numeric_limits<std::int64_t>::max();
    }
    return difference;
}
