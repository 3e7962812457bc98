#pragma once

#include <array>

// The weapons a finished forging can give; the prize list of the forging page shows the same.
inline constexpr std::array<int, 12> kWeaponMakeIds = {1009, 2009, 3009, 4009, 1010, 2010,
                                                       3010, 4010, 1011, 2011, 3011, 4011};
