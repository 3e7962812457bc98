#pragma once

#include <string>
#include <string_view>

namespace host {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view text);

// The text with every byte that starts no well-formed sequence replaced by U+FFFD; a valid
// text comes back unchanged.
std::string replaceInvalidUtf8(std::string_view text);

} // namespace host
