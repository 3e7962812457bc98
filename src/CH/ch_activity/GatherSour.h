#pragma once

// Soul gathering: five gatherings a day, the first free; each hero of the map gives its own
// soul and two others.

#include <array>
#include <map>

using GatherSourMap = std::map<int, std::array<int, 3>>;

// Hero id to its three soul items, the hero's own soul (100000 + hero id) first.
const GatherSourMap& ch_getGatherSourHeros();
// Gem price of gathering n + 1, n being the gatherings so far.
int ch_getGatherSourCost(int gatheredSoFar = 0);
