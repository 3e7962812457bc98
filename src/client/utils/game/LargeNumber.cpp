/*
 * Shortens large values by dropping the remainder: 129999 gives 12 and the mark, 99999 stays
 * whole.
 */
#include "client/utils/game/LargeNumber.h"

#include "CH/ch_common/NumberText.h"

#include <cmath>

std::string largeNumberText(double value) {
    if (value >= kTenThousandsFrom) {
        return numberText(std::floor(value / 10000)) + kTenThousandMark;
    }
    return numberText(value);
}
