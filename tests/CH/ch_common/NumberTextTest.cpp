/*
 * Checks how numberText prints a double, from whole numbers and fractions to values that are not
 * finite.
 */
#include "CH/ch_common/NumberText.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

TEST(NumberText, WholeNumbersHaveNoFractionAndOthersFourteenDigits) {
    // Negative zero loses its sign, 3300.0000000000005 rounds to 3300 at fourteen digits, and
    // 1e15, a sixteen-digit number, switches to exponent form.
    const struct {
        double value;
        const char* shown;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {3300.0, "3300"},
        {-5.0, "-5"},
        {1000000.0, "1000000"},
        {3300.0000000000005, "3300"},
        {1.2, "1.2"},
        {0.5, "0.5"},
        {-2.25, "-2.25"},
        {std::pow(10.0, 1.95 + 10.0 / 75 / 10) * 1.2, "110.28452560359"},
        {1e15, "1e+15"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(numberText(c.value), c.shown) << "value " << c.value;
    }
}
