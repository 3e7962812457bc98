/*
 * Tests a hero type by binary search, which relies on the table being in increasing order.
 */
#include "common/logic/define/Constants.h"

#include <algorithm>

bool isLeadHero(int heroType) {
    return std::binary_search(VAR_LEAD_HERO.begin(), VAR_LEAD_HERO.end(), heroType);
}
