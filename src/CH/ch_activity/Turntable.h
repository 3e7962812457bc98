#pragma once

// The two fruit machines: their event windows and their wheels. The server draws a wheel by
// its weights (each wheel's weights sum to 10000) and names the 1-based position it stopped at.

#include "common/logic/shapes/Shapes.h"

#include <vector>

// 2015-02-02 18:00:00 to 2015-02-11 11:59:59, device's local time; the server id is ignored.
EventWindow ch_getTruntableTime(int serverId);
// The fruit machine's 16 entries in wheel order.
std::vector<WeightedLoot> ch_getTurntableAward();
// 2015-04-09 08:00:00 to 2015-04-15 23:59:59, device's local time; the server id is ignored.
EventWindow ch_getGemTruntableTime(int serverId);
// The gem fruit machine's 16 entries in wheel order.
std::vector<WeightedLoot> ch_getGemTurntableAward();
