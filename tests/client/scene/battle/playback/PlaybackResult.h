#pragma once

// Hands the scene an empty result record, as a check response would. Kept in its own file:
// the result record's BattleType and the simulation's cannot meet in one translation unit.

class clsBattlescene;

namespace test {

void giveEmptyResult(clsBattlescene& scene);

} // namespace test
