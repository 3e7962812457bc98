#pragma once

// The order of application versions ("2.0.1"): dot-separated whole numbers compared part by
// part as numbers, so "1.10" comes after "1.9"; a missing part counts as 0 ("2.0" is "2.0.0").

#include <optional>
#include <string_view>

// Below 0, 0 or above 0 as a comes before, equals or comes after b; nothing (with a log line)
// when either is not such a version.
std::optional<int> compareVersions(std::string_view a, std::string_view b);
