#pragma once

// The two fruit machines: their event windows, their wheels and the gem wheel's price. The
// server draws a wheel by its weights (each wheel's weights sum to 10000) and names the 1-based
// position it stopped at.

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

// Slots of each wheel; a slot the server names lies from 1 to this.
inline constexpr int kTurntableSlots = 16;
// Turns of the gem wheel's ten-turn spin.
inline constexpr int kGemTurntableTenTurns = 10;

// The turns of a gem-wheel spin of `turns` that cost gems: the free turns left
// (`turntableGemCount`, absent or below 0 read as 0) are spent first, and more free turns than
// the spin has leave nothing to pay, never a negative count.
int ch_getGemTurntablePaidTurns(int turns, int freeTurns);
// The gems of that spin: VAR_TURNTABLE_GEM_COST for each paid turn.
int ch_getGemTurntableCost(int turns, int freeTurns);
