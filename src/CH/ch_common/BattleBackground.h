#pragma once

// The animated overlay that some battle backgrounds carry.

#include <optional>
#include <string>
#include <string_view>

// The armature to lay over a background image, or nothing for a background without one.
std::optional<std::string> ch_getBattleSceneBgEffect(std::string_view backgroundPath);
