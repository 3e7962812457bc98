#pragma once

// The name shown for a partner: the player's own for a lead hero.

#include "common/logic/config/Rows.h"

#include <optional>
#include <string>
#include <utility>

// (shown name as UTF-8, not-lead flag): for a lead hero the given name or else g_User's
// name, with false; for any other the row's name, with true. Nothing without a row.
std::optional<std::pair<std::string, bool>>
replacePlayerName(const HeroRow* row, const std::optional<std::string>& name = std::nullopt);
