#pragma once

// Counting and cutting UTF-8 texts by code points (an invalid byte counts as one), for
// length limits and line breaking.

#include <cstddef>
#include <string_view>

namespace ui {

std::size_t utf8Length(std::string_view text);
// The first `count` code points of the text (all of it when it has fewer).
std::string_view utf8Prefix(std::string_view text, std::size_t count);

} // namespace ui
