#pragma once

// The system chat lines that announce the world boss (server): rich-content documents as
// JSON text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

std::string ch_getBossBattleBeginTip();

// With a killer, names them as a tappable player; without one, tells of the boss leaving.
std::string ch_getBossBattleEndingTip(std::optional<std::string_view> killerName, std::int64_t killerId);
