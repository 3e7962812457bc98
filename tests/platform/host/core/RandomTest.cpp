/*
 * Pins down the exact numbers the generator gives, since the same seed must always replay the same
 * sequence. Raw output, seeding from numbers and the ranged draws are each checked against fixed
 * values. Every draw advances the generator it is called on, so the order and number of calls are
 * part of each expected result.
 */
#include "platform/host/core/Random.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

// Takes the generator by reference, so the caller's copy moves on by count steps.
std::vector<std::int32_t> rateRolls(host::Random& random, int count) {
    std::vector<std::int32_t> rolls;
    for (int i = 0; i < count; ++i) {
        rolls.push_back(random.value(10000));
    }
    return rolls;
}

} // namespace

// The published output of the PCG reference for state 42, stream 54.
TEST(Random, RawOutputMatchesThePcgReference) {
    host::Random random(42);
    const std::array<std::uint32_t, 6> expected{0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                                0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (const std::uint32_t want : expected) {
        EXPECT_EQ(random.next(), want);
    }
}

// Numbers computed once by an independent script; a change here breaks every stored battle.
TEST(Random, FirstRateRollsOfKnownSeeds) {
    struct Case {
        double seed;
        std::vector<std::int32_t> rolls;
    };
    // The seeds include negative, fractional and very large numbers, which must all give a stable
    // sequence too.
    const Case cases[] = {
        {0, {2804, 7249, 4893, 9394, 6124}},         {1, {6072, 477, 8071, 5085, 5791}},
        {42, {6304, 4816, 7271, 5150, 7487}},        {-1, {677, 9018, 6840, 8143, 6532}},
        {123456789, {5182, 1801, 1949, 1823, 4595}}, {9007199254740994.0, {23, 600, 5676, 9068, 4657}},
        {1e20, {6716, 4855, 3397, 3625, 2981}},      {-3.7, {7829, 2290, 5654, 4494, 5334}},
    };
    for (const Case& c : cases) {
        host::Random random(c.seed);
        EXPECT_EQ(rateRolls(random, 5), c.rolls) << "seed " << c.seed;
    }
}

TEST(Random, SeedNumbersMapToStatesModulo2To64) {
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        double seed;
        std::uint64_t state;
    };
    // The seed is rounded down and then wrapped to 64 bits. -3.7 becomes -4, stored as 2^64 - 4,
    // which ends in FC. 18446744073709555712 is 2^64 + 4096, which leaves 0x1000. Numbers without
    // an integer value, NaN and the infinities, give state 0.
    const Case cases[] = {
        {0, 0},
        {7.9, 7},
        {-1, 0xFFFFFFFFFFFFFFFFULL},
        {-3.7, 0xFFFFFFFFFFFFFFFCULL},
        {1e20, 0x6BC75E2D63100000ULL},
        {-1e20, 0x9438A1D29CF00000ULL},
        {-9223372036854775808.0, 0x8000000000000000ULL},
        {9223372036854775808.0, 0x8000000000000000ULL},
        {18446744073709555712.0, 0x1000},
        {kNan, 0},
        {kInf, 0},
        {-kInf, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::seedFromNumber(c.seed), c.state) << "seed " << c.seed;
    }
}

TEST(Random, IntegerAndDoubleSeedsOfOneValueAgree) {
    host::Random fromInt(-12345);
    // The unsigned subtraction wraps to 2^64 - 12345, the same bits as the signed seed.
    host::Random fromUnsigned(std::uint64_t{0} - 12345);
    host::Random fromDouble(-12345.0);
    const std::vector<std::int32_t> rolls = rateRolls(fromDouble, 8);
    EXPECT_EQ(rateRolls(fromInt, 8), rolls);
    EXPECT_EQ(rateRolls(fromUnsigned, 8), rolls);
}

// Every form takes one step, an empty range included, so the draws after it stay in place.
TEST(Random, AllDrawFormsShareOneSequence) {
    host::Random random(2024);
    EXPECT_EQ(random.range(1, 10000), 6819);
    EXPECT_EQ(random.range(1, 3), 2);
    // The empty range returns 0 yet uses up the third step. If it did not, the next draw would not
    // be 1155 and everything after it would shift.
    EXPECT_EQ(random.range(1, 0), 0);
    EXPECT_EQ(random.value(10000), 1155);
    EXPECT_EQ(random.range(1, 6), 5);
    EXPECT_EQ(random.value(1), 1);
}

TEST(Random, RangesStayInBoundsAndReachBothEnds) {
    host::Random random(7);
    // Has four slots so that a draw from 1 to 3 can be the index itself; slot 0 stays unused.
    std::array<int, 4> seen{};
    for (int i = 0; i < 1000; ++i) {
        const std::int32_t k = random.range(1, 3);
        // These must be ASSERT and not EXPECT, because a value out of bounds would go on to index
        // the array.
        ASSERT_GE(k, 1);
        ASSERT_LE(k, 3);
        ++seen[static_cast<std::size_t>(k)];
    }
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[3], 0);

    EXPECT_EQ(random.range(3, 2), 0);
    EXPECT_EQ(random.range(-5, -10), 0);
}

TEST(Random, FullInt32RangeMapsTheRawOutputWithoutOverflow) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    host::Random mapped(99);
    host::Random raw(99);
    for (int i = 0; i < 100; ++i) {
        // The span is 2^32 values, one more than 32 bits can hold. Raw 0 maps to the minimum and
        // raw 4294967295 to -2147483648 + 4294967295 = 2147483647, so the sum is done in 64 bits.
        EXPECT_EQ(static_cast<std::int64_t>(mapped.range(kMin, kMax)), std::int64_t{kMin} + raw.next());
    }
}

TEST(Random, GeneratorsSideBySideDoNotDisturbEachOther) {
    host::Random aloneA(5);
    host::Random aloneB(6);
    const std::vector<std::int32_t> expectedA = rateRolls(aloneA, 10);
    const std::vector<std::int32_t> expectedB = rateRolls(aloneB, 10);

    host::Random a(5);
    host::Random b(6);
    std::vector<std::int32_t> gotA;
    std::vector<std::int32_t> gotB;
    // Draws alternate between the two, so any state they shared would make both lists differ from
    // those drawn alone.
    for (int i = 0; i < 10; ++i) {
        gotA.push_back(a.value(10000));
        gotB.push_back(b.value(10000));
    }
    EXPECT_EQ(gotA, expectedA);
    EXPECT_EQ(gotB, expectedB);
}
