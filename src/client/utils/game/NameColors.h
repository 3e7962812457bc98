#pragma once

// The colours of partner, equipment and treasure names by quality.

#include "platform/engine/Geometry.h"

#include <optional>

inline constexpr engine::Color3 kNameGreen{8, 135, 0};
inline constexpr engine::Color3 kNameBlue{0, 115, 180};
inline constexpr engine::Color3 kNamePurple{167, 0, 231};

// Partners: quality 1 green, 2 blue, every other purple; absent counts as 1.
engine::Color3 getHeroNameColor(std::optional<int> quality);
// Equipment and treasures, on their 22-step scale: up to 10 green, 11 to 16 blue, 17 and
// above purple (qualities above 22 stay with the top band); absent counts as 5.
engine::Color3 getEquipNameColor(std::optional<int> quality);
