#include "CH/ch_price/TowerPrice.h"

#include <cmath>

int ch_getResetFloorTimes(int /*vip*/) {
    return 2;
}

int ch_sweepFloorCostGem(int floors) {
    // Bounded by the int argument, so the cast back is exact.
    return static_cast<int>(std::ceil(floors * 0.33));
}
