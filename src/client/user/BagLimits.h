#pragma once

// The bag-full checks: over kBagLimit partners or pieces of equipment the player is asked
// to refine some first (tip 400000); the confirm opens the partner refine page.

#include <cstddef>

inline constexpr std::size_t kBagLimit = 100;

// True (with the tip shown) when g_User holds more than kBagLimit partners; false before the
// first hero push.
bool isHeroFull();
// The same for the equipment pieces.
bool isEquipFull();
