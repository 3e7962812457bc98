#pragma once

// The account record's map bit sets (normalMapFirstEnterFlags, eliteMapFirstEnterFlags,
// normalMapTipFlags, eliteMapTipFlags): bit map - 1 for the normal maps, bit map - 101 for
// the elite maps.

#include "common/base/Value.h"

// The bit of a map, or -1 for an id that is neither a normal nor an elite map.
int mapFlagBit(int mapId);
// Whether the map's bit is set in a stored flag set (a number, or nil for none).
bool hasMapFlag(const Value& flags, int mapId);
// The flag set with the map's bit set; an unknown map leaves it as it was.
double withMapFlag(const Value& flags, int mapId);
