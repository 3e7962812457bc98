#pragma once

// A battle scene's result record as text, for tests that also reach the player record (whose
// headers bring the simulation's BattleType, which clashes with the record's).

#include <string>

class clsBattlescene;

// "none", or the record's type, result and amounts, e.g. "type 1 result 1 exp 50 gold 200 stars 3".
std::string recordText(const clsBattlescene& scene);
