#pragma once

// The two daily trials: the treasure-exp trial (试练窟) and the exp-pill trial (论道峰).

#include <array>

// Recommended player levels of the three difficulties.
std::array<int, 3> ch_getTreasureExpRecommendLevel();
std::array<int, 3> ch_getExpDanRecommendLevel();
// Tries a day: doubled on 2015-04-14 and 2015-04-15 (device's local date), else 3.
int ch_getTreasureExpTimes();
// Tries a day: doubled on 2015-04-12 and 2015-04-13 (device's local date), else 3.
int ch_getExpDanTimes();
