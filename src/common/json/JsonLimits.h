#pragma once

#include <cstddef>

// Nesting beyond this is refused both ways: the conversion recurses once per level.
inline constexpr std::size_t kJsonMaxDepth = 512;
