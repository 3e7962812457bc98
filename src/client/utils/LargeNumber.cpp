/*
 * Applies the caller's rule to choose between the full number and the shortened one.
 */
#include "client/utils/LargeNumber.h"

#include "CH/ch_common/NumberText.h"
#include "client/utils/AtlasSigns.h"

#include <cmath>

std::string largeNumberText(double value, TenThousandsRule rule) {
    const bool shortened = rule.fromThreshold ? value >= rule.threshold : value > rule.threshold;
    // The remainder is dropped, not rounded: 129999 past its threshold gives 12 and the mark.
    return shortened ? numberText(std::floor(value / 10000)) + atlasSign(AtlasSign::TenThousands)
                     : numberText(value);
}
