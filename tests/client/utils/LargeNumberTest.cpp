// The shown ten-thousands under the two rules the screens use: the icons and the profile from
// the threshold on, the hub only above it.

#include "client/utils/LargeNumber.h"

#include <gtest/gtest.h>

namespace {

TEST(LargeNumberTest, EachRuleShortensFromItsOwnThreshold) {
    struct Case {
        double value;
        const char* from;
        const char* above;
    };
    const Case cases[] = {
        {0, "0", "0"},
        {-5, "-5", "-5"},
        {99999, "99999", "99999"},
        {100000, "10<", "100000"},
        {100001, "10<", "10<"},
        {109999, "10<", "10<"},
        {110000, "11<", "11<"},
        {999999, "99<", "99<"},
        {1000000, "100<", "100<"},
        {123456789, "12345<", "12345<"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(largeNumberText(c.value, kTenThousandsFromAHundredThousand), c.from);
        EXPECT_EQ(largeNumberText(c.value, kTenThousandsAboveAHundredThousand), c.above);
    }
    EXPECT_EQ(largeNumberText(250000, {1000000, true}), "250000");
    EXPECT_EQ(largeNumberText(1000000, {1000000, true}), "100<");
}

} // namespace
