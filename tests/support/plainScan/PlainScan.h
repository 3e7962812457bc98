#pragma once

// The reference form of the forbidden-word check: each word in list order, one plain byte
// substring search per word, stopping at the first found. WordMatcher must answer the same.

#include <span>
#include <string>
#include <string_view>

bool containsAnyWordPlain(std::span<const std::string> words, std::string_view text);
