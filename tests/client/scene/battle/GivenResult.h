#pragma once

// Hands a result record to the scene as a check answer would. Apart from the simulation's
// headers: the record's BattleType clashes with the simulation's.

class clsBattlescene;

// A campaign record with that Enum_Result value (0: none).
void giveResult(clsBattlescene& scene, int result = 0);
