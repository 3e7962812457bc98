#pragma once

// The value of a kTag constant by its name, for paths of the test bed.

#include <optional>
#include <string_view>

namespace test {

std::optional<int> tagByName(std::string_view name);

} // namespace test
