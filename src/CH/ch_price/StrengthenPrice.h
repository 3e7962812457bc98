#pragma once

// The gold curve of equipment strengthening.

#include "common/logic/config/Rows.h"

// Gold for raising equipment of this row (its quality and slot) from level n to n + 1, unrounded:
// n ^ (E + n / K / 10) * F, in that order in double precision, where E grows with the
// quality, F is the slot's factor and K falls with the level; above level 100 the exponent
// stays at its level-100 value. Pages truncate it for display; the server charges it as is.
double ch_strengthenEquipPrice(const EquipmentRow& equipment, int level);
