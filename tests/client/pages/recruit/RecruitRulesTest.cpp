/*
 * Checks the recruit rules as plain functions, with no page or scene: the countdown to a free
 * recruit, the hint towards the guaranteed one, and the number and placing of the result's stars.
 * The tables concentrate on the edges, such as the exact second a recruit turns free and counts
 * outside the normal cycle.
 */
#include "client/pages/recruit/RecruitRules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

constexpr std::int64_t kNow = 1'800'000'000;

TEST(RecruitCountdown, FreeAtTheTimeAndCountingBeforeIt) {
    struct Case {
        std::optional<std::int64_t> freeAt;
        bool free;
        std::string text;
    };
    const Case cases[] = {
        {std::nullopt, true, ""},
        {kNow, true, ""},
        {kNow - 3600, true, ""},
        {kNow + 1, false, "00:00:01"},
        {kNow + 43200, false, "12:00:00"},
        // Hours are not wrapped at a day.
        {kNow + 35 * 3600 + 59 * 60 + 59, false, "35:59:59"},
    };
    for (const Case& c : cases) {
        const RecruitCountdown countdown = recruitCountdown(c.freeAt, static_cast<double>(kNow));
        EXPECT_EQ(countdown.free, c.free) << c.freeAt.value_or(0) - kNow;
        EXPECT_EQ(countdown.text, c.text) << c.freeAt.value_or(0) - kNow;
    }
}

TEST(RecruitHint, CountsDownToTheGuaranteedRecruitAndNeverBelowZero) {
    struct Case {
        int gemRecruitCount;
        bool sureNext;
        int remaining;
    };
    // Remaining is 9 minus the count, held between 0 and 9: 8 leaves 1, while -3 is treated like 0
    // and leaves 9.
    const Case cases[] = {
        {0, false, 9},
        {8, false, 1},
        {9, true, 0},
        // Counts the cycle does not know: the next one is the sure one, never a negative count.
        {10, true, 0},
        {25, true, 0},
        {-3, false, 9},
    };
    for (const Case& c : cases) {
        const RecruitHint hint = recruitHint(c.gemRecruitCount);
        EXPECT_EQ(hint.sureNext, c.sureNext) << c.gemRecruitCount;
        EXPECT_EQ(hint.remaining, c.remaining) << c.gemRecruitCount;
    }
}

TEST(RecruitStars, QualityPlusTwoCentredOnTheAnchor) {
    using testing::ElementsAre;
    // The count stops at six, so qualities 4 and 5 look alike.
    EXPECT_EQ(recruitStarCount(1), 3);
    EXPECT_EQ(recruitStarCount(4), 6);
    EXPECT_EQ(recruitStarCount(5), 6);
    // The step is the width plus a gap of 5, here 45; six stars start at -2.5 * 45 = -112.5.
    EXPECT_THAT(recruitStarOffsets(3, 40), ElementsAre(-45, 0, 45));
    EXPECT_THAT(recruitStarOffsets(6, 40), ElementsAre(-112.5, -67.5, -22.5, 22.5, 67.5, 112.5));
    EXPECT_THAT(recruitStarOffsets(0, 40), ElementsAre());
}

} // namespace
