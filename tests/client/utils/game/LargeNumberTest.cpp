// The shown ten-thousands: one threshold for the hub, the profile and the icons' counts.

#include "client/utils/game/LargeNumber.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(LargeNumberTest, FromAHundredThousandOnWholeTenThousandsAndTheMark) {
    struct Case {
        double value;
        const char* shown;
    };
    const Case cases[] = {
        {0, "0"},         {99999, "99999"}, {100000, "10:;"},   {100001, "10:;"},       {109999, "10:;"},
        {110000, "11:;"}, {999999, "99:;"}, {1000000, "100:;"}, {123456789, "12345:;"}, {-5, "-5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(largeNumberText(c.value), c.shown);
    }
}

} // namespace
