#pragma once

// Random battles over the shipped game data, reproducible from a number: the corpus tool
// makes the committed corpus with them and the claim checks run them.

#include "BattleScenario.h"

#include <cstdint>

namespace test {

// A scenario of the given kind (stage, player, other side, auto switch); its touches are
// left empty and come from playing it.
BattleScenario makeScenario(ScenarioKind kind, std::uint64_t seed);

} // namespace test
