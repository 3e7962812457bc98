#pragma once

// The scene and page tags a script path may name, by their names in the code.

#include <optional>
#include <string_view>

std::optional<int> guideTagByName(std::string_view name);
