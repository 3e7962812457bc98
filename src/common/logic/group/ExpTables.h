#pragma once

// The exp a partner or the player needs to pass a level, for levels 1 to 99; level 100 (the
// partner level cap) has no entry.

#include <array>
#include <optional>

inline constexpr int kExpTableLevels = 99;

using ExpRow = std::array<double, kExpTableLevels>;

// By partner quality 1 to 5 (index quality - 1), then level (index level - 1). The five
// quality rows are equal.
extern const std::array<ExpRow, 5> g_heroExpTable;
// By the player's level (the lead hero's), index level - 1.
extern const ExpRow g_playerExpTable;

// The entry of a quality and a level; nothing outside the table.
std::optional<double> heroLevelExp(int quality, int level);
std::optional<double> playerLevelExp(int level);
