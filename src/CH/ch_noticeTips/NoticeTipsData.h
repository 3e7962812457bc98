#pragma once

// The authored tips of res/CH/noticeTips.json, compiled into the sheet and parsed once.

#include <cstddef>
#include <nlohmann/json.hpp>

const nlohmann::json& noticeTipsData();

// A draw of 1..count from the plain generator, as a 0-based index. The lists of the data
// are never empty.
std::size_t drawIndex(std::size_t count);
