#pragma once

// The member hall's rules for its rows (members and join requests of the player record): the
// order members are listed in and the last-login text.

#include "client/user/UserEntries.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Founder first (position ascending), then the higher level, then the lower player id.
void sortMemberRows(std::vector<FactionMember>& rows);

// "今天" within a day of now (an absent time is now, a time ahead too), else the whole days
// passed and "天前" ("3天前").
std::string lastLoginText(std::optional<std::int64_t> lastLoginTime, double now);
